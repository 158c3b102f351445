#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

// A hint's text worded for the control the player used last: the on-screen
// controls for a finger or the mouse, keys for the keyboard, buttons for a gamepad.
// On the object of the hint's Text; an empty wording keeps the scene's text, and
// "{Boost}" (any action's name) stands for the player's key or button for it.
class DeviceHint : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    std::string Touchtext;
    std::string Keytext;
    std::string Padtext;

    void onEnable() override { apply(); }
    void onUpdate() override { apply(); }

private:
    void apply();
};

}  // namespace ws
