/*
 * Turns a finger on the pad, or the keyboard axes, into steering values. Pointer events store a
 * reading in inputvector, the raw getters choose between it and the keyboard, and Horizontal() and
 * Vertical() shape the result by the player's control settings. The pad is placed from those
 * settings at creation and again when they change. A floating pad moves under the finger on a
 * press and returns to home_ on release.
 */
#include "game/player/Virtualjoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/UiLayout.h"
#include "game/player/PlayerTutorial.h"
#include "game/state/Controls.h"

namespace ws {

// At level load, so the pad is in its place while the tutorial still keeps it switched off.
void Virtualjoystick::onCreate() {
    settings_ = Controls::steeringOf(engine());
    placePad();
}

void Virtualjoystick::onStart() {
    Bgimage = object().getComponent<ui::Image>();
    // The knob is expected to be the pad's first child; without one Joystickimage stays null.
    Transform* knob = transform().child(0);
    Joystickimage = knob ? knob->object().getComponent<ui::Image>() : nullptr;
}

void Virtualjoystick::useSettings(const ControlSettings& settings) {
    settings_ = settings;
    placePad();
}

void Virtualjoystick::placePad() {
    auto* pad = object().getComponent<ui::RectTransform>();
    if (!pad) return;
    // The position from the content is taken only once, so applying settings again starts from it
    // and does not add up offsets.
    if (!placed_) {
        placed_ = true;
        contentPosition_ = pad->anchoredPosition();
    }
    // Scaled about its own centre, not its pivot, so a bigger pad grows evenly.
    const float s = settings_.stickSize;
    // The centre is measured from the pivot. With centre (-100, 100) and size 1.5, scaling moves
    // it to (-150, 150), and the correction of (50, -50) brings it back.
    const Vec2 centre = pad->rect().center();
    const Vec3 scale = transform().localScale();
    transform().setLocalScale(Vec3(s, s, scale.z));
    home_ = contentPosition_ + centre * (1.0f - s) + settings_.stickOffset;
    pad->setAnchoredPosition(home_);
    if (Zone) Zone->setActive(settings_.floating);
}

void Virtualjoystick::floatTo(Vec2 screenPoint) {
    auto* pad = object().getComponent<ui::RectTransform>();
    const auto frame = ui::UiLayout::frameOf(object());
    if (!pad || !frame || frame->scale.x == 0.0f || frame->scale.y == 0.0f) return;
    const ui::UiRect rect = frame->screenRect();
    // The zone, or the whole screen without one.
    ui::UiRect bounds{Vec2(0.0f), Vec2(0.0f)};
    if (const auto zone = Zone ? ui::UiLayout::frameOf(*Zone) : std::nullopt) {
        bounds = zone->screenRect();
    } else if (const auto* canvas = ui::UiLayout::canvasOf(object())) {
        bounds.max = canvas->screenSize();
    }
    // The shift that would centre the pad on the finger is cut at the bounds. For a pad spanning
    // 100 to 300 in bounds 0 to 800, a press at 750 asks for 550 but gets 500, so the pad ends at
    // 600 to 800.
    Vec2 shift = screenPoint - rect.center();
    // A pad bigger than the zone keeps its lower left corner in it.
    shift.x = std::max(std::min(shift.x, bounds.max.x - rect.max.x), bounds.min.x - rect.min.x);
    shift.y = std::max(std::min(shift.y, bounds.max.y - rect.max.y), bounds.min.y - rect.min.y);
    // Screen pixels to the parent's units: the frame's scale includes the pad's own.
    pad->setAnchoredPosition(pad->anchoredPosition() + shift * settings_.stickSize / frame->scale);
}

void Virtualjoystick::onPointerDown(const ui::PointerEventData& e) {
    // The pad must move first, because onDrag() measures the finger against the pad's current
    // place.
    if (settings_.floating) floatTo(e.position);
    onDrag(e);
}

void Virtualjoystick::reportFirstSteer() {
    // The level-1 tutorial waits for the first steer.
    if (PlayerTutorial::obj && PlayerTutorial::obj->Helpcount == 0 && PlayerTutorial::obj->Levelnumber == 1) {
        // Raising the step first makes this a one-time report, although each drag event and each
        // frame with a key held calls it.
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
    // For side 0 the local x runs from -1 to 0 pad widths, otherwise from 0 to 1 with the sign of
    // the reading mirrored. On a pad 200 wide, x = -50 gives 0.5 for side 0, and x = 50 gives 0.5
    // for the other.
    Vec3 reading = Sidecount == 0 ? Vec3(2 * fx + 1, 0, 2 * fy - 1) : Vec3(1 - 2 * fx, 0, 2 * fy - 1);
    // Limits the reading to a circle while keeping its direction: (0.9, 0, 1.2) has length 1.5 and
    // becomes (0.6, 0, 0.8).
    if (glm::length(reading) > 1.0f) reading = glm::normalize(reading);
    // The knob follows the finger; the reading waits for the dead zone's edge.
    inputvector = settings_.throughDeadZone(reading);

    // Undoes the mirroring so the knob stays on the finger's side: a reading of 0.5 on a 200 wide
    // pad puts it at 50 for side 0 and at -50 otherwise.
    const float knobX = Sidecount == 0 ? reading.x * size.x / 2 : -reading.x * size.x / 2;
    Joystickimage->transform().setLocalPosition(
        Vec3(knobX, reading.z * size.y / 2, Joystickimage->transform().localPosition().z));
}

void Virtualjoystick::onPointerUp(const ui::PointerEventData&) {
    inputvector = Vec3(0.0f);
    const Vec3 p = Joystickimage->transform().localPosition();
    Joystickimage->transform().setLocalPosition(Vec3(0, 0, p.z));
    if (settings_.floating) {
        if (auto* pad = object().getComponent<ui::RectTransform>()) pad->setAnchoredPosition(home_);
    }
}

float Virtualjoystick::rawHorizontal() const {
    // The touch reading wins, and the keyboard counts only while this axis is exactly zero. The
    // axes decide separately, so a purely sideways touch still leaves diving to the keys.
    return inputvector.x != 0.0f ? inputvector.x : keyboardAxis("Horizontal");
}

float Virtualjoystick::rawVertical() const {
    return inputvector.z != 0.0f ? inputvector.z : keyboardAxis("Vertical");
}

float Virtualjoystick::Horizontal() const { return settings_.shape(rawHorizontal()); }

float Virtualjoystick::Vertical() const { return settings_.shapeDive(rawVertical()); }

float Virtualjoystick::keyboardAxis(const char* name) const {
    // A disabled pad also silences the keyboard, so keys can neither steer nor advance the
    // tutorial then.
    if (!enabled()) return 0.0f;
    const Input* input = engine().services().get<Input>();
    return input ? input->axis(name) : 0.0f;
}

void Virtualjoystick::registerType(TypeRegistry& registry) {
    registry.add<Virtualjoystick>("Virtualjoystick")
        .field("Bgimage", &Virtualjoystick::Bgimage)
        .field("Joystickimage", &Virtualjoystick::Joystickimage)
        .field("inputvector", &Virtualjoystick::inputvector)
        .field("Sidecount", &Virtualjoystick::Sidecount)
        .field("Zone", &Virtualjoystick::Zone);
}

}  // namespace ws
