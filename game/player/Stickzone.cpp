/*
 * Forwards pointer events from the surrounding area to the steering pad. Presses and drags pass
 * through pad(), which filters by the pad's state, while a release skips that filter.
 */
#include "game/player/Stickzone.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/Virtualjoystick.h"

namespace ws {

// Gives null when the pad is missing, disabled or inactive in the hierarchy, and the callers then
// drop the event.
Virtualjoystick* Stickzone::pad() const {
    Virtualjoystick* stick = Joystick.get();
    return stick && stick->enabled() && stick->object().activeInHierarchy() ? stick : nullptr;
}

void Stickzone::onPointerDown(const ui::PointerEventData& e) {
    if (Virtualjoystick* stick = pad()) stick->onPointerDown(e);
}

void Stickzone::onDrag(const ui::PointerEventData& e) {
    if (Virtualjoystick* stick = pad()) stick->onDrag(e);
}

void Stickzone::onPointerUp(const ui::PointerEventData& e) {
    // Also when the pad was switched off meanwhile: it must not keep steering.
    if (Joystick) Joystick->onPointerUp(e);
}

void Stickzone::registerType(TypeRegistry& registry) {
    registry.add<Stickzone>("Stickzone").field("Joystick", &Stickzone::Joystick);
}

}  // namespace ws
