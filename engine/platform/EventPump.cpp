/*
 * Drains SDL's event queue and hands the game plain PlatformEvents. poll() loops over the queue
 * and passes each event to translate(), which fills in one event or refuses it; refused ones are
 * dropped. Mouse and touch positions become drawable pixels with y growing upward, and stick and
 * trigger values become fractions. The one state kept between calls is the map of open gamepads,
 * which translate() changes as pads come and go, so calling it on a device event opens or closes
 * hardware.
 */
#include "engine/platform/EventPump.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace ws {

namespace {

// Buttons outside this list, such as paddles, all become Other, so two of them on one pad cannot
// be told apart later.
PadButton toButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::Other;
    }
}

// Leaves `out` unset when it returns false, so the caller must test the result before reading the
// axis.
bool toAxis(Uint8 a, PadAxis& out) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::LeftTrigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::RightTrigger; return true;
        default: return false;
    }
}

// Steering keys by their place on the keyboard, everything else by its label.
std::string keyName(const SDL_Keysym& k) {
    switch (k.scancode) {
        case SDL_SCANCODE_W: return "W";
        case SDL_SCANCODE_A: return "A";
        case SDL_SCANCODE_S: return "S";
        case SDL_SCANCODE_D: return "D";
        default: break;
    }
    // A W, A, S or D label elsewhere (an AZERTY's W sits where a US Z is) takes its place's name.
    if (k.scancode != SDL_SCANCODE_UNKNOWN && (k.sym == SDLK_w || k.sym == SDLK_a || k.sym == SDLK_s || k.sym == SDLK_d))
        return SDL_GetScancodeName(k.scancode);
    // A W label whose scancode is unknown also ends up here and still gives "W". SDL answers with
    // an empty string for a key it has no name for, and the key event is sent all the same.
    return SDL_GetKeyName(k.sym);
}

// The side buttons of a mouse fall under Other.
MouseButton toMouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return MouseButton::Primary;
        case SDL_BUTTON_RIGHT: return MouseButton::Secondary;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return MouseButton::Other;
    }
}

}  // namespace

const char* padButtonName(PadButton button) {
    // Indexed by the enum's value, so the order must match PadButton exactly and a new enumerator
    // needs its name in the same place; otherwise names shift or the read runs past the end.
    static const char* const names[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "Left Stick",
                                        "Right Stick", "Left Shoulder", "Right Shoulder", "Dpad Up",
                                        "Dpad Down", "Dpad Left", "Dpad Right", "Other"};
    return names[static_cast<int>(button)];
}

// The hints tell SDL not to make mouse events from touches or touches from the mouse. They hold
// for the whole process, not just this pump.
EventPump::EventPump(const Window* window) : window_(window) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

EventPump::~EventPump() {
    // SDL's controller subsystem must still be running here, so the pump has to go before that
    // subsystem is shut down.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// A pure scale with no offset, which is why it serves for movements as well as positions: in a
// window 800 wide with a drawable of 1600, x = 100 gives 200. A width of zero skips the division
// and returns x as it came.
float EventPump::toPixelsX(float x) const {
    if (!window_) return x;
    glm::ivec2 ws = window_->size(), ds = window_->drawableSize();
    return ws.x > 0 ? x * static_cast<float>(ds.x) / static_cast<float>(ws.x) : x;
}

// Scales and flips, with the top row landing on the last pixel row: for a window 600 high and a
// drawable of 1200, y = 0 gives 1199 and y = 599 gives 1. Because of that offset a movement cannot
// be passed through directly.
float EventPump::toPixelsY(float y) const {
    if (!window_) return y;
    glm::ivec2 ws = window_->size(), ds = window_->drawableSize();
    float scale = ws.y > 0 ? static_cast<float>(ds.y) / static_cast<float>(ws.y) : 1.0f;
    return static_cast<float>(ds.y) - 1.0f - y * scale;
}

std::vector<PlatformEvent> EventPump::poll() {
    std::vector<PlatformEvent> events;
    SDL_Event e;
    // Runs until the queue is empty, so the events come out in the order SDL queued them.
    while (SDL_PollEvent(&e)) {
        PlatformEvent out;
        if (translate(e, out)) events.push_back(std::move(out));
    }
    return events;
}

// `out` is written only on the paths that return true.
bool EventPump::translate(const SDL_Event& e, PlatformEvent& out) {
    switch (e.type) {
        case SDL_QUIT:
            out = WindowClose{};
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out = KeyInput{keyName(e.key.keysym), e.type == SDL_KEYDOWN, e.key.repeat != 0};
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            out = AppBackground{true};
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            out = AppBackground{false};
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events made from a touch carry this id; refusing them keeps one tap from
            // counting as both a click and a touch, even if the hint was overridden.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            out = MouseButtonInput{toMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                   toPixelsX(static_cast<float>(e.button.x)),
                                   toPixelsY(static_cast<float>(e.button.y))};
            return true;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            float x = toPixelsX(static_cast<float>(e.motion.x));
            float y = toPixelsY(static_cast<float>(e.motion.y));
            float dx = toPixelsX(static_cast<float>(e.motion.xrel));
            // Subtracting the converted zero cancels the offset in toPixelsY and leaves the
            // flipped, scaled movement: with a scale of 2, yrel = -5 (pointer moving up) gives
            // +10.
            float dy = toPixelsY(static_cast<float>(e.motion.yrel)) - toPixelsY(0.0f);
            out = MouseMotionInput{x, y, dx, dy};
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // With flipped ("natural") scrolling SDL reports the opposite sign; multiplying by -1
            // restores it, so a flipped -1 becomes +1. The precise values keep the fractions of a
            // wheel step that touchpads send.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out = MouseWheelInput{e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // drawable size: y = 0.25 on a drawable 800 high gives 600 from the bottom. Without a
            // window the 1 x 1 size keeps them as fractions.
            glm::ivec2 ds = window_ ? window_->drawableSize() : glm::ivec2(1, 1);
            FingerPhase phase = e.type == SDL_FINGERDOWN   ? FingerPhase::Began
                               : e.type == SDL_FINGERUP ? FingerPhase::Ended
                                                        : FingerPhase::Moved;
            float w = static_cast<float>(ds.x), h = static_cast<float>(ds.y);
            out = FingerInput{static_cast<std::int64_t>(e.tfinger.fingerId), phase, e.tfinger.x * w,
                             (1.0f - e.tfinger.y) * h, e.tfinger.dx * w, -e.tfinger.dy * h};
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index, good for opening the pad; in the removal,
            // button and axis events it is the instance id.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::warning(std::string("Input: gamepad could not be opened: ") + SDL_GetError());
                return false;
            }
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // A pad may be announced again while it is open. SDL counts opens, so this close gives
            // back just the extra one and the pad in the map stays usable.
            if (pads_.count(id)) {
                SDL_GameControllerClose(pad);
                return false;
            }
            pads_[id] = pad;
            Log::info(std::string("Input: gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
            out = PadConnection{id, true};
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            // The disconnection is reported even when the id is not in the map.
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            out = PadConnection{e.cdevice.which, false};
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out = PadButtonInput{e.cbutton.which, toButton(e.cbutton.button),
                                     e.type == SDL_CONTROLLERBUTTONDOWN};
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            PadAxis axis;
            if (!toAxis(e.caxis.axis, axis)) return false;
            // The raw range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less
            // than -1 and is clamped. Triggers start at 0, so they stay in [0, 1].
            float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
            // SDL reports stick y growing downward; the game's axes grow upward.
            if (axis == PadAxis::LeftY || axis == PadAxis::RightY) v = -v;
            out = PadAxisInput{e.caxis.which, axis, v};
            return true;
        }
        case SDL_WINDOWEVENT:
            // Another window of ours (the hidden one a side context draws on) says nothing
            // about the game's.
            if (window_ && e.window.windowID != 0 && e.window.windowID != SDL_GetWindowID(window_->sdlWindow())) return false;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: out = WindowFocus{true}; return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: out = WindowFocus{false}; return true;
                // SDL sends this for size changes made by the program as well as by the user. Its
                // data is in window units, so the drawable is asked for its own size in pixels.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    glm::ivec2 ds = window_ ? window_->drawableSize()
                                            : glm::ivec2(e.window.data1, e.window.data2);
                    out = WindowResize{ds.x, ds.y};
                    return true;
                }
                // Closing the last window can also make SDL post SDL_QUIT, so one click may yield
                // two WindowClose events.
                case SDL_WINDOWEVENT_CLOSE: out = WindowClose{}; return true;
                default: return false;
            }
        default:
            return false;
    }
}

}  // namespace ws
