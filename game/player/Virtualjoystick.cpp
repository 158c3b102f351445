#include "game/player/Virtualjoystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "game/player/PlayerTutorial.h"

namespace ws {

void Virtualjoystick::onStart() {
    Bgimage = object().getComponent<ui::Image>();
    Transform* knob = transform().child(0);
    Joystickimage = knob ? knob->object().getComponent<ui::Image>() : nullptr;
}

void Virtualjoystick::onPointerDown(const ui::PointerEventData& e) { onDrag(e); }

void Virtualjoystick::reportFirstSteer() {
    // The level-1 tutorial waits for the first steer.
    if (PlayerTutorial::obj && PlayerTutorial::obj->Helpcount == 0 && PlayerTutorial::obj->Levelnumber == 1) {
        PlayerTutorial::obj->Helpcount = 1;
        PlayerTutorial::obj->Showlevel1help(1);
    }
}

void Virtualjoystick::onUpdate() {
    if (keyboardAxis("Horizontal") != 0.0f || keyboardAxis("Vertical") != 0.0f) reportFirstSteer();
}

void Virtualjoystick::onDrag(const ui::PointerEventData& e) {
    reportFirstSteer();
    auto* pad = Bgimage->object().getComponent<ui::RectTransform>();
    if (!pad) return;
    Vec2 local(0.0f);
    if (!ui::screenPointToLocalPoint(*pad, e.position, e.pressCamera, local)) return;

    const Vec2 size = pad->size();
    const float fx = local.x / size.x;
    const float fy = local.y / size.y;
    Vec3 reading = Sidecount == 0 ? Vec3(2 * fx + 1, 0, 2 * fy - 1) : Vec3(1 - 2 * fx, 0, 2 * fy - 1);
    if (glm::length(reading) > 1.0f) reading = glm::normalize(reading);
    inputvector = reading;

    const float knobX = Sidecount == 0 ? reading.x * size.x / 2 : -reading.x * size.x / 2;
    Joystickimage->transform().setLocalPosition(
        Vec3(knobX, reading.z * size.y / 2, Joystickimage->transform().localPosition().z));
}

void Virtualjoystick::onPointerUp(const ui::PointerEventData&) {
    inputvector = Vec3(0.0f);
    const Vec3 p = Joystickimage->transform().localPosition();
    Joystickimage->transform().setLocalPosition(Vec3(0, 0, p.z));
}

float Virtualjoystick::Horizontal() const {
    return inputvector.x != 0.0f ? inputvector.x : keyboardAxis("Horizontal");
}

float Virtualjoystick::Vertical() const {
    return inputvector.z != 0.0f ? inputvector.z : keyboardAxis("Vertical");
}

float Virtualjoystick::keyboardAxis(const char* name) const {
    if (!enabled()) return 0.0f;
    const Input* input = engine().services().get<Input>();
    return input ? input->axis(name) : 0.0f;
}

void Virtualjoystick::registerType(TypeRegistry& registry) {
    registry.add<Virtualjoystick>("Virtualjoystick")
        .field("Bgimage", &Virtualjoystick::Bgimage)
        .field("Joystickimage", &Virtualjoystick::Joystickimage)
        .field("inputvector", &Virtualjoystick::inputvector)
        .field("Sidecount", &Virtualjoystick::Sidecount);
}

}  // namespace ws
