#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvents.h"
#include "engine/input/InputScript.h"

namespace ws {

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement since the last frame
};

// The kind of control the player used last, for hints that name it.
enum class InputDevice { Keyboard, Gamepad, Pointer };

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool gui = false;
};

// The input state the game reads during a frame. Events are fed at any time
// with push(); beginFrame() turns those fed since the last frame into this
// frame's state. Every edge (key, button, touch begin/end) is seen in exactly
// one frame: a second edge of the same key, button or finger within one
// frame's events waits for the next frame, so a quick tap still reads as down
// in one frame and up in the following one.
class Input {
public:
    // Digital keys move an axis toward its target at this rate (units/s).
    static constexpr float kAxisKeySpeed = 3.0f;
    // Stick values closer to 0 than this read as 0.
    static constexpr float kStickDeadZone = 0.1f;
    // "Mouse X"/"Mouse Y" read pointer pixels times this; the wheel reads notches times it.
    static constexpr float kPointerAxisScale = 0.1f;

    void push(InputEvent event);
    void beginFrame(double unscaledDt);

    // Unscaled seconds summed over beginFrame calls; the clock of input scripts.
    double time() const { return time_; }
    int frame() const { return frame_; }

    // Keys by SDL name. An unknown name reads false and is reported once.
    bool keyDown(std::string_view key) const;
    bool keyHeld(std::string_view key) const;
    bool keyUp(std::string_view key) const;
    bool anyKeyDown() const;
    // By a key's index (KeyNames::find), for callers that poll the same keys every frame.
    bool keyDown(int index) const {
        return index >= 0 && static_cast<size_t>(index) < keys_.size() && keys_[static_cast<size_t>(index)].down;
    }
    // For physics steps: the key went down since the last endStep(). A press reaches the
    // next step also when its own frame runs none (one frame in six at 60 fps), and only
    // that step, also when a frame runs two.
    bool stepKeyDown(std::string_view key) const;
    // The frame loop calls this after every physics step: the presses are taken.
    void endStep();
    Modifiers modifiers() const;

    // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    // An unknown name reads 0 and is reported once.
    float axis(std::string_view name) const;
    static bool isAxisName(std::string_view name);

    glm::vec2 pointerPosition() const { return pointerPosition_; }
    glm::vec2 pointerDelta() const { return pointerDelta_; }
    float scrollNotches() const { return scroll_; }
    bool pointerDown(PointerButton b) const { return pointer_[index(b)].down; }
    bool pointerHeld(PointerButton b) const { return pointer_[index(b)].held; }
    bool pointerUp(PointerButton b) const { return pointer_[index(b)].up; }

    // Fingers touching this frame, plus those that ended this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int id) const;

    bool buttonDown(GamepadButton b) const { return pad_[index(b)].down; }
    bool buttonHeld(GamepadButton b) const { return pad_[index(b)].held; }
    bool buttonUp(GamepadButton b) const { return pad_[index(b)].up; }
    glm::vec2 leftStick() const { return stick_; }

    // Keyboard until a mouse button, finger or gamepad is used; a key, button, press
    // or stick push switches it.
    InputDevice lastDevice() const { return lastDevice_; }

    // Plays a script: its actions are fed at the beginFrame where time() reaches them.
    void setScript(InputScript script);

    // The phone's input: the mouse (and a script's pointer) becomes one finger, and
    // keys, scripted axes and scripted clicks are dropped: only touches and gamepads reach the game.
    static constexpr int kMouseFinger = 100;
    void setTouchOnly(bool on) { touchOnly_ = on; }
    bool touchOnly() const { return touchOnly_; }
    bool scriptFinished() const { return scriptNext_ >= script_.events().size(); }

    // The UI layer resolves scripted clicks; it returns false when no element is at the path.
    using ClickHandler = std::function<bool(std::string_view path)>;
    void setClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }

    // Recording: sees every event a frame takes in (pushed, scripted), with the frame's number.
    using Tap = std::function<void(int frame, const InputEvent& event)>;
    void setTap(Tap tap) { tap_ = std::move(tap); }
    // Replaying: the feed hands each frame its events and everything pushed is dropped.
    using Feed = std::function<void(int frame, std::vector<InputEvent>& into)>;
    void setFeed(Feed feed) { feed_ = std::move(feed); }

private:
    // In the touch-only profile: rewrites a mouse event as a finger's; false to drop the event.
    bool admit(InputEvent& event);
    bool touchOnly_ = false;
    bool mouseFingerDown_ = false;
    glm::vec2 mouseAt_{0.0f};
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct AxisPair {
        float horizontal = 0.0f;
        float vertical = 0.0f;
    };

    template <class E>
    static size_t index(E e) { return static_cast<size_t>(e); }

    // Each apply returns false when the event has to wait for the next frame.
    struct FrameEdges;
    bool apply(const KeyEvent& e, FrameEdges& edges);
    bool apply(const PointerMoveEvent& e, FrameEdges& edges);
    bool apply(const PointerButtonEvent& e, FrameEdges& edges);
    bool apply(const ScrollEvent& e, FrameEdges& edges);
    bool apply(const TouchEvent& e, FrameEdges& edges);
    bool apply(const GamepadButtonEvent& e, FrameEdges& edges);
    bool apply(const GamepadStickEvent& e, FrameEdges& edges);
    bool apply(const AxisOverrideEvent& e, FrameEdges& edges);
    bool apply(const ClickEvent& e, FrameEdges& edges);
    bool apply(const FocusLostEvent& e, FrameEdges& edges);

    static bool press(ButtonState& s, bool down);
    void updateKeyAxes(float dt);
    void deliverClick(const ClickEvent& click);
    int keyIndex(std::string_view key) const;
    void reportUnknown(std::string_view what, std::string_view name) const;

    std::deque<InputEvent> pending_;
    std::vector<ButtonState> keys_ = std::vector<ButtonState>(static_cast<size_t>(keyCount()));
    std::vector<bool> stepDown_ = std::vector<bool>(static_cast<size_t>(keyCount()));
    std::array<ButtonState, kPointerButtonCount> pointer_{};
    std::array<ButtonState, kGamepadButtonCount> pad_{};
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 pointerDelta_{0.0f};
    float scroll_ = 0.0f;
    std::vector<Touch> touches_;
    glm::vec2 stick_{0.0f};
    InputDevice lastDevice_ = InputDevice::Keyboard;
    AxisPair keyAxes_;
    std::map<std::string, float, std::less<>> overrides_;
    std::vector<ClickEvent> clicks_;

    double time_ = 0.0;
    int frame_ = 0;
    InputScript script_;
    size_t scriptNext_ = 0;
    ClickHandler clickHandler_;
    Tap tap_;
    Feed feed_;
    std::vector<InputEvent> fresh_;  // taken in since the last frame, for the tap
    mutable std::set<std::string, std::less<>> reported_;

    static int keyCount();
};

}  // namespace ws
