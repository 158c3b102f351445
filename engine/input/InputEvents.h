#pragma once
#include <optional>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

namespace ws {

// Plain events that the platform layer (and the input script) feed into
// ws::Input. Positions are screen pixels with the origin at the bottom-left,
// so "up" is +y everywhere; the platform flips SDL's top-left coordinates.

enum class PointerButton { Primary, Secondary, Middle };
inline constexpr int kPointerButtonCount = 3;

enum class GamepadButton { A, B, X, Y, Start, Back };
inline constexpr int kGamepadButtonCount = 6;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A key went down or up; `key` is its SDL name. Repeats while held are ignored.
struct KeyEvent {
    std::string key;
    bool down = false;
};

struct PointerMoveEvent {
    glm::vec2 position{0.0f};
};

// A pointer button edge. The position, when given, is where it happened; it
// moves the pointer without counting as motion (a touch-down lands there).
struct PointerButtonEvent {
    PointerButton button = PointerButton::Primary;
    bool down = false;
    std::optional<glm::vec2> position;
};

// Wheel movement in notches, positive away from the user.
struct ScrollEvent {
    float notches = 0.0f;
};

// A finger: Began, Moved, Ended or Canceled (Stationary is worked out per frame).
struct TouchEvent {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
};

struct GamepadButtonEvent {
    GamepadButton button = GamepadButton::A;
    bool down = false;
};

// The gamepad's left stick, each axis in [-1, 1], right and up positive.
struct GamepadStickEvent {
    glm::vec2 value{0.0f};
};

// Sets a named axis reading directly (scripts); it holds until the next one.
struct AxisOverrideEvent {
    std::string axis;
    float value = 0.0f;
};

// A full click on the UI element at an object path, handed to the UI layer.
// `origin` says where it came from ("file:line") for error messages.
struct ClickEvent {
    std::string path;
    std::string origin;
};

// The window lost focus: everything held is released.
struct FocusLostEvent {};

using InputEvent = std::variant<KeyEvent, PointerMoveEvent, PointerButtonEvent, ScrollEvent,
                                TouchEvent, GamepadButtonEvent, GamepadStickEvent,
                                AxisOverrideEvent, ClickEvent, FocusLostEvent>;

}  // namespace ws
