/*
 * Translates platform events into the input layer's own and pushes them on at once. feed handles
 * stick axes itself, since they need the position kept between calls, and sends the rest through
 * std::visit to Feeder, which keeps no state. Events with no meaning for input end in empty
 * overloads.
 */
#include "app/PlatformInput.h"

#include <type_traits>

#include "engine/input/Input.h"

namespace ws {
namespace {

struct Feeder {
    Input& input;

    void operator()(const KeyInput& k) {
        // A held key's repeats are dropped, so holding it gives one down event until its release.
        if (!k.repeat) input.push(KeyEvent{k.key, k.down});
    }
    void operator()(const MouseButtonInput& m) {
        PointerButton b = m.button == MouseButton::Middle      ? PointerButton::Middle
                          : m.button == MouseButton::Secondary ? PointerButton::Secondary
                                                               : PointerButton::Primary;
        // The chain above yields Primary for a button it doesn't name, so without this return
        // Other would act as a primary press.
        if (m.button == MouseButton::Other) return;
        input.push(PointerButtonEvent{b, m.down, glm::vec2(m.x, m.y)});
    }
    void operator()(const MouseMotionInput& m) { input.push(PointerMoveEvent{glm::vec2(m.x, m.y)}); }
    void operator()(const MouseWheelInput& w) { input.push(ScrollEvent{w.dy}); }
    void operator()(const FingerInput& f) {
        TouchPhase p = f.phase == FingerPhase::Began ? TouchPhase::Began
                       : f.phase == FingerPhase::Moved ? TouchPhase::Moved
                                                       : TouchPhase::Ended;
        input.push(TouchEvent{static_cast<int>(f.id), p, glm::vec2(f.x, f.y)});
    }
    void operator()(const PadButtonInput& b) {
        GamepadButton g;
        switch (b.button) {
            case PadButton::A: g = GamepadButton::A; break;
            case PadButton::B: g = GamepadButton::B; break;
            case PadButton::X: g = GamepadButton::X; break;
            case PadButton::Y: g = GamepadButton::Y; break;
            case PadButton::Start: g = GamepadButton::Start; break;
            case PadButton::Back: g = GamepadButton::Back; break;
            // Leaves before g, still unset here, could be read.
            default: return;
        }
        input.push(GamepadButtonEvent{g, b.down});
    }
    // std::visit needs an overload for every alternative; feed returns before an axis event gets
    // here.
    void operator()(const PadAxisInput&) {}
    void operator()(const PadConnection& c) {
        if (!c.connected) input.push(GamepadStickEvent{glm::vec2(0.0f)});
    }
    void operator()(const WindowFocus& f) {
        if (!f.focused) input.push(FocusLostEvent{});
    }
    void operator()(const WindowResize&) {}
    void operator()(const WindowClose&) {}
    // Going to the background counts as losing focus; coming back pushes nothing.
    void operator()(const AppBackground& a) {
        if (a.entering) input.push(FocusLostEvent{});
    }
};

}  // namespace

void PlatformInput::feed(const PlatformEvent& event) {
    if (const auto* a = std::get_if<PadAxisInput>(&event)) {
        if (a->axis == PadAxis::LeftX) stick_.x = a->value;
        if (a->axis == PadAxis::LeftY) stick_.y = a->value;
        // Both axes go out together: LeftX 0.5 and then LeftY -1 from rest push (0.5, 0) and (0.5,
        // -1).
        if (a->axis == PadAxis::LeftX || a->axis == PadAxis::LeftY) input_.push(GamepadStickEvent{stick_});
        return;
    }
    // Feeder pushes the centred stick, but the kept position must be cleared too, or the next
    // single-axis event would bring back the other axis's old value.
    if (const auto* c = std::get_if<PadConnection>(&event); c && !c->connected) stick_ = glm::vec2(0.0f);
    std::visit(Feeder{input_}, event);
}

}  // namespace ws
