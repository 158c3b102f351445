/*
 * Writes the wording for the last used input device into the Text on the same object. It runs on
 * enabling and again on every update, so a change of device or of key bindings shows without any
 * event.
 */
#include "game/level/DeviceHint.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/state/Controls.h"

namespace ws {

void DeviceHint::apply() {
    auto* text = object().getComponent<ui::Text>();
    const Input* in = engine().services().get<Input>();
    if (!text || !in) return;
    // Touchtext is the starting choice, which is why the Pointer case has nothing to set.
    const std::string* wording = &Touchtext;
    switch (in->lastDevice()) {
        case InputDevice::Keyboard:
            wording = &Keytext;
            break;
        case InputDevice::Gamepad:
            wording = &Padtext;
            break;
        case InputDevice::Pointer:
            break;
    }
    // "{Boost}" names the player's own key or button for it.
    if (!wording->empty()) {
        // Without a Controls service, default Bindings fill in the names. Comparing the pointers
        // tells fill() whether the gamepad wording was chosen.
        const Controls* controls = engine().services().get<Controls>();
        text->text = (controls ? controls->bindings() : Bindings{}).fill(*wording, wording == &Padtext);
    }
}

void DeviceHint::registerType(TypeRegistry& registry) {
    registry.add<DeviceHint>("DeviceHint")
        .field("Touchtext", &DeviceHint::Touchtext)
        .field("Keytext", &DeviceHint::Keytext)
        .field("Padtext", &DeviceHint::Padtext);
}

}  // namespace ws
