#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

class Engine;

// The keyboard and gamepad equivalents of an on-screen button. A press of one of
// its keys or pad buttons clicks the button as a tap on it would, and only while a
// tap could reach it: shown, enabled, interactable and not covered by another
// panel. So a locked tutorial control, a hidden stunt button or the HUD under the
// pause panel ignore their keys as they ignore taps.
class KeyShortcut : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    std::vector<std::string> Keys;        // key names ("B", "Return", "Escape")
    std::vector<std::string> Padbuttons;  // "A", "B", "X", "Y", "Start", "Back"
    // Actions ("Boost", "Pause") whose key, or gamepad button, the player chose: added
    // to the lists above when the shortcut is made.
    std::vector<std::string> Keyactions;
    std::vector<std::string> Padactions;

    void onCreate() override;
    void onUpdate() override;

    // Whether a tap on this object now would reach it.
    bool reachable() const;
    // Whether some shortcut takes a press of `input` (a key name, or "pad A") in this
    // frame, or took it already: the quit dialog leaves Escape to a page's Back
    // button, the menu focus leaves Return to a result screen's Next.
    static bool answers(Engine& engine, std::string_view input);
    bool takes(std::string_view input) const;

private:
    // The key or pad button ("pad A") pressed in this frame and not yet taken by
    // another shortcut; empty when none.
    std::string pressedNow() const;
    static bool taken(Engine& engine, std::string_view input);
    std::vector<std::string> keys_;  // Keys and the keys of Keyactions
    std::vector<int> keyIndices_;    // of keys_, -1 for a name Input does not know
    std::vector<int> pads_;
    std::vector<std::string> padNames_;  // the names of pads_
    // What clicked a button in frame tookFrame_: one press works one button, so the
    // pause button's Start does not also work the resume button it has just shown.
    inline static std::vector<std::string> took_;
    inline static long long tookFrame_ = -1;
};

}  // namespace ws
