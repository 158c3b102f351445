#include "game/level/DeviceHint.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace ws {

void DeviceHint::apply() {
    auto* text = object().getComponent<ui::Text>();
    const Input* in = engine().services().get<Input>();
    if (!text || !in) return;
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
    if (!wording->empty()) text->text = *wording;
}

void DeviceHint::registerType(TypeRegistry& registry) {
    registry.add<DeviceHint>("DeviceHint")
        .field("Touchtext", &DeviceHint::Touchtext)
        .field("Keytext", &DeviceHint::Keytext)
        .field("Padtext", &DeviceHint::Padtext);
}

}  // namespace ws
