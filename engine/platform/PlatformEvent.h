#pragma once
// What the window reports each frame, as plain data: the input module consumes
// these without knowing SDL. Pointer and touch positions are drawable pixels
// with the origin at the bottom-left of the window, y up.
#include <cstdint>
#include <string>
#include <variant>

namespace ws {

struct KeyInput {
    // As SDL names it: "Space", "Left Shift", "F11", "B"; the keys in the W, A, S and D
    // places of a US keyboard are "W", "A", "S", "D" on every layout (steering by position).
    std::string key;
    bool down = false;
    bool repeat = false;
};

enum class MouseButton { Primary, Secondary, Middle, Other };

struct MouseButtonInput {
    MouseButton button = MouseButton::Primary;
    bool down = false;
    float x = 0, y = 0;
};

struct MouseMotionInput {
    float x = 0, y = 0;
    float dx = 0, dy = 0;  // dy positive when the pointer moves up
};

struct MouseWheelInput {
    float dx = 0, dy = 0;  // dy positive when scrolled away from the user
};

enum class FingerPhase { Began, Moved, Ended };

struct FingerInput {
    std::int64_t id = 0;
    FingerPhase phase = FingerPhase::Began;
    float x = 0, y = 0;
    float dx = 0, dy = 0;
};

enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Other
};

struct PadButtonInput {
    int pad = 0;
    PadButton button = PadButton::A;
    bool down = false;
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

struct PadAxisInput {
    int pad = 0;
    PadAxis axis = PadAxis::LeftX;
    float value = 0;  // sticks in [-1, 1] with right and up positive, triggers in [0, 1]
};

struct PadConnection {
    int pad = 0;
    bool connected = false;
};

struct WindowFocus {
    bool focused = false;
};

struct WindowResize {
    int width = 0, height = 0;  // drawable pixels
};

struct WindowClose {};

// A phone's app going into the background (or being ended) and coming back: the game
// pauses and saves on the way out, as the system may stop it there.
struct AppBackground {
    bool entering = true;
};

using PlatformEvent = std::variant<KeyInput, MouseButtonInput, MouseMotionInput, MouseWheelInput,
                                   FingerInput, PadButtonInput, PadAxisInput,
                                   PadConnection, WindowFocus, WindowResize, WindowClose, AppBackground>;

const char* padButtonName(PadButton button);  // "A", "B", "X", "Start", ...

}  // namespace ws
