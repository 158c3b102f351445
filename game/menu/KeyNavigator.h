#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;

// Menus and panels by keyboard or gamepad, as a player expects them: the arrows
// (or the stick) and Tab move a visible focus over the buttons a tap could reach
// now, Return or Space (pad A) press the focused one, the largest button when none
// is focused yet (on the quit dialog, No); Escape (pad B) goes back through the pages' own Back buttons
// (KeyShortcut). It keeps out of the way of flying: while the level's flight
// controls are up the arrows steer. Lives on the quit dialog, which every scene has.
class KeyNavigator : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    void onUpdate() override;

    // The button with the focus now; null when none has it.
    Object* focused() const { return focus_.get(); }

private:
    enum class Move { None, Left, Right, Up, Down, Next, Previous };
    struct Candidate {
        Object* object;
        Vec2 centre;
        float area;
    };

    std::vector<Candidate> candidates() const;
    Move moveNow();
    bool pressNow() const;
    const Candidate* pick(const std::vector<Candidate>& all, Move move) const;
    void showRing(bool visible);

    Ref<Object> focus_;
    Ref<Object> ring_;
    bool keysInUse_ = false;
    Vec2 lastStick_{0.0f};
};

}  // namespace ws
