#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ws {

// A hint's text worded for the control the player used last: the on-screen
// controls for a finger or the mouse, keys for the keyboard, buttons for a gamepad.
// On the object of the hint's Text; an empty wording keeps the scene's text.
class DeviceHint : public Component {
public:
    std::string Touchtext;
    std::string Keytext;
    std::string Padtext;

    void onEnable() override { apply(); }
    void onUpdate() override { apply(); }

private:
    void apply();
};

}  // namespace ws
