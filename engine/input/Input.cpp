/*
 * Queues raw input events as they arrive and once a frame turns them into state that game code can
 * poll. push() and the script pass events through admit() into pending_, while a feed adds its own
 * directly. beginFrame() clears last frame's edges, then hands queued events to the apply()
 * overload for their type, which either uses the event or asks for it to wait; FrameEdges carries
 * what has already changed between those calls. Key axes and clicks come after the events, so both
 * work from the settled state that the query methods then read.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

namespace ws {
namespace {

// isAxisName() accepts exactly these names, so a name added here also needs its branch in axis(),
// or it would pass the check and still be reported as unknown.
constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                           "Mouse ScrollWheel"};

// Moves a keyboard axis toward its target; reversing direction starts from 0
// so a quick left-right flick does not have to unwind the old direction first.
float rampToward(float value, float target, float dt) {
    // With value 0.5, target -1 and dt 0.1 the value drops to 0 here and the step of 0.3 then
    // gives -0.3, not 0.2. A target of 0 skips the reset, so a released key glides back.
    if (target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f)) value = 0.0f;
    float step = Input::kAxisKeySpeed * dt;
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

float deadZone(float v) { return std::fabs(v) < Input::kStickDeadZone ? 0.0f : v; }

float strongest(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

}  // namespace

// What already changed this frame, so that a second edge waits for the next one.
struct Input::FrameEdges {
    std::vector<bool> keys;
    std::array<bool, kGamepadButtonCount> pad{};
    bool pointer = false;  // after a button edge every later pointer event waits
    std::set<int> touches;
};

// Defined here because Input.h sizes keys_ and stepDown_ with it and does not include KeyNames.h.
int Input::keyCount() { return KeyNames::count(); }

void Input::push(InputEvent event) {
    if (feed_ || !admit(event)) return;
    if (tap_) fresh_.push_back(event);
    pending_.push_back(std::move(event));
}

// mouseAt_ follows the mouse even while its moves are dropped, so a press or release without a
// position still lands at the last known place.
bool Input::admit(InputEvent& event) {
    if (!touchOnly_) return true;
    if (auto* b = std::get_if<PointerButtonEvent>(&event)) {
        if (b->button != PointerButton::Primary || b->down == mouseFingerDown_) return false;
        if (b->position) mouseAt_ = *b->position;
        mouseFingerDown_ = b->down;
        // b points into event, so its fields are read to build the TouchEvent before the
        // assignment replaces what it points to.
        event = TouchEvent{kMouseFinger, b->down ? TouchPhase::Began : TouchPhase::Ended, mouseAt_};
        return true;
    }
    if (auto* m = std::get_if<PointerMoveEvent>(&event)) {
        mouseAt_ = m->position;
        if (!mouseFingerDown_) return false;
        event = TouchEvent{kMouseFinger, TouchPhase::Moved, mouseAt_};
        return true;
    }
    return std::holds_alternative<TouchEvent>(event) || std::holds_alternative<GamepadButtonEvent>(event) ||
           std::holds_alternative<GamepadStickEvent>(event) || std::holds_alternative<FocusLostEvent>(event);
}

void Input::beginFrame(double unscaledDt) {
    const double dt = std::max(0.0, unscaledDt);
    time_ += dt;
    // Raised before any event is tagged with it, so the first frame is 1, the lowest "f" that
    // InputRecording::parse() accepts.
    ++frame_;

    // Script actions are due once the clock reaches them; the slack absorbs
    // the rounding of summed frame times (90 frames of 1/60 s is 1.5 s).
    const auto& scripted = script_.events();
    // The loop stops at the first action not yet due, so it relies on the script being in time
    // order.
    while (scriptNext_ < scripted.size() && scripted[scriptNext_].time <= time_ + 1e-6) {
        InputEvent e = scripted[scriptNext_++].event;
        if (!admit(e)) continue;
        if (tap_) fresh_.push_back(e);
        pending_.push_back(std::move(e));
    }
    if (feed_) {
        std::vector<InputEvent> fed;
        feed_(frame_, fed);
        for (InputEvent& e : fed) pending_.push_back(std::move(e));
    }
    // An event is reported under the frame that takes it in, even if it then waits for a later
    // one. Clearing fresh_ keeps it from being reported again.
    if (tap_) {
        for (const InputEvent& e : fresh_) tap_(frame_, e);
        fresh_.clear();
    }

    for (auto& s : keys_) s.down = s.up = false;
    for (auto& s : pointer_) s.down = s.up = false;
    for (auto& s : pad_) s.down = s.up = false;
    pointerDelta_ = glm::vec2(0.0f);
    scroll_ = 0.0f;
    // Finished touches stay readable for the frame they ended in and go here, before new events,
    // so that a finger id used again starts as a new touch.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0.0f);
    }

    FrameEdges edges;
    edges.keys.assign(keys_.size(), false);
    // Events that must wait (a second edge of a key this frame) keep their order for the
    // next frame. Past kMaxWaiting of them the rest of a flood is not looked at this frame:
    // a frame costs what it applies plus a bounded look-ahead, not the whole backlog.
    constexpr size_t kMaxWaiting = 256;
    std::vector<InputEvent> later;
    // Down, up, down of one key in a single batch takes three frames: the first down applies and
    // marks the key, the other two wait, and the next frame does the same with the up.
    while (!pending_.empty() && later.size() < kMaxWaiting) {
        InputEvent e = std::move(pending_.front());
        pending_.pop_front();
        bool applied = std::visit([&](const auto& ev) { return apply(ev, edges); }, e);
        if (!applied) later.push_back(std::move(e));
    }
    // Walking backward while pushing to the front restores the order: waiting A, B goes in as B,
    // then A, and ends up as A, B ahead of the rest.
    for (auto it = later.rbegin(); it != later.rend(); ++it) pending_.push_front(std::move(*it));

    updateKeyAxes(static_cast<float>(dt));

    std::vector<ClickEvent> clicks;
    clicks.swap(clicks_);
    for (const auto& c : clicks) deliverClick(c);
}

// The result tells the caller whether to mark an edge. A repeat marks nothing, so a real release
// later in the same frame can still apply.
bool Input::press(ButtonState& s, bool down) {
    if (down == s.held) return false;  // a repeat, or a release of something not held
    s.held = down;
    (down ? s.down : s.up) = true;
    return true;
}

bool Input::apply(const KeyEvent& e, FrameEdges& edges) {
    auto index = KeyNames::find(e.key);
    if (!index) {
        Log::debug("input: ignoring key \"" + e.key + "\"");
        // True means finished with, not success: false would put the unknown key back in the queue
        // on every frame.
        return true;
    }
    auto i = static_cast<size_t>(*index);
    if (edges.keys[i]) return false;
    if (press(keys_[i], e.down)) {
        edges.keys[i] = true;
        // Kept apart from ButtonState::down because beginFrame() clears that one, while this mark
        // lasts until endStep().
        if (e.down) stepDown_[i] = true;
    }
    if (e.down) lastDevice_ = InputDevice::Keyboard;
    return true;
}

bool Input::apply(const PointerMoveEvent& e, FrameEdges& edges) {
    if (edges.pointer) return false;
    pointerDelta_ += e.position - pointerPosition_;
    pointerPosition_ = e.position;
    return true;
}

bool Input::apply(const PointerButtonEvent& e, FrameEdges& edges) {
    if (edges.pointer) return false;
    if (e.position) pointerPosition_ = *e.position;
    if (press(pointer_[index(e.button)], e.down)) edges.pointer = true;
    if (e.down) lastDevice_ = InputDevice::Pointer;
    return true;
}

bool Input::apply(const ScrollEvent& e, FrameEdges&) {
    scroll_ += e.notches;
    return true;
}

bool Input::apply(const TouchEvent& e, FrameEdges& edges) {
    if (edges.touches.contains(e.id)) return false;
    if (e.phase == TouchPhase::Began) lastDevice_ = InputDevice::Pointer;
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.id == e.id; });
    switch (e.phase) {
    case TouchPhase::Began:
        if (it != touches_.end()) {
            // A finger we never saw lift: treat the new contact as a move.
            it->delta += e.position - it->position;
            it->position = e.position;
            it->phase = TouchPhase::Moved;
            return true;
        }
        touches_.push_back({e.id, TouchPhase::Began, e.position, glm::vec2(0.0f)});
        // The mark holds back this finger's later events, so a quick tap shows Began in one frame
        // and Ended in the next.
        edges.touches.insert(e.id);
        return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (it == touches_.end()) return true;
        it->delta += e.position - it->position;
        it->position = e.position;
        if (it->delta != glm::vec2(0.0f)) it->phase = TouchPhase::Moved;
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (it == touches_.end()) return true;
        it->delta += e.position - it->position;
        it->position = e.position;
        it->phase = e.phase;
        // Makes a Began with the same id wait until beginFrame() has removed this finished touch.
        edges.touches.insert(e.id);
        return true;
    }
    return true;
}

bool Input::apply(const GamepadButtonEvent& e, FrameEdges& edges) {
    auto i = index(e.button);
    if (edges.pad[i]) return false;
    if (press(pad_[i], e.down)) edges.pad[i] = true;
    if (e.down) lastDevice_ = InputDevice::Gamepad;
    return true;
}

bool Input::apply(const GamepadStickEvent& e, FrameEdges&) {
    stick_ = e.value;
    // The larger of the two parts decides, so resting drift such as (0.05, 0.09) does not change
    // the device.
    if (std::max(std::fabs(e.value.x), std::fabs(e.value.y)) >= kStickDeadZone) lastDevice_ = InputDevice::Gamepad;
    return true;
}

bool Input::apply(const AxisOverrideEvent& e, FrameEdges&) {
    overrides_[e.axis] = e.value;
    return true;
}

bool Input::apply(const ClickEvent& e, FrameEdges&) {
    clicks_.push_back(e);
    return true;
}

bool Input::apply(const FocusLostEvent&, FrameEdges& edges) {
    // Release what is held. Something that had its edge this very frame keeps
    // it; the event then comes back next frame to release the rest.
    bool done = true;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (!keys_[i].held) continue;
        if (edges.keys[i]) done = false;
        else edges.keys[i] = press(keys_[i], false);
    }
    for (size_t i = 0; i < pad_.size(); ++i) {
        if (!pad_[i].held) continue;
        if (edges.pad[i]) done = false;
        else edges.pad[i] = press(pad_[i], false);
    }
    // edges.pointer is set only after the loop, so that several held buttons are released in the
    // same frame.
    for (auto& b : pointer_) {
        if (!b.held) continue;
        if (edges.pointer) done = false;
        else press(b, false);
    }
    edges.pointer = true;
    for (auto& t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (edges.touches.contains(t.id)) {
            done = false;
        } else {
            t.phase = TouchPhase::Canceled;
            edges.touches.insert(t.id);
        }
    }
    // Key axes are not reset here: with the keys released, updateKeyAxes() ramps them down to 0.
    stick_ = glm::vec2(0.0f);
    return done;
}

void Input::updateKeyAxes(float dt) {
    // Looked up once and dereferenced unchecked, so KeyNames must know these eight names.
    static const size_t right = static_cast<size_t>(*KeyNames::find("Right")), d = static_cast<size_t>(*KeyNames::find("D"));
    static const size_t left = static_cast<size_t>(*KeyNames::find("Left")), a = static_cast<size_t>(*KeyNames::find("A"));
    static const size_t up = static_cast<size_t>(*KeyNames::find("Up")), w = static_cast<size_t>(*KeyNames::find("W"));
    static const size_t down = static_cast<size_t>(*KeyNames::find("Down")), s = static_cast<size_t>(*KeyNames::find("S"));
    auto held = [&](size_t i, size_t j) { return keys_[i].held || keys_[j].held; };
    auto target = [&](size_t posA, size_t posB, size_t negA, size_t negB) {
        // Two keys for one direction count once and opposites cancel: Right with D gives 1, Right
        // with Left gives 0.
        return (held(posA, posB) ? 1.0f : 0.0f) - (held(negA, negB) ? 1.0f : 0.0f);
    };
    keyAxes_.horizontal = rampToward(keyAxes_.horizontal, target(right, d, left, a), dt);
    keyAxes_.vertical = rampToward(keyAxes_.vertical, target(up, w, down, s), dt);
}

void Input::deliverClick(const ClickEvent& click) {
    std::string where = click.origin.empty() ? "input" : "input script " + click.origin;
    if (!clickHandler_) {
        Log::error(where + ": click on \"" + click.path + "\" but no UI takes clicks");
        return;
    }
    if (!clickHandler_(click.path))
        Log::error(where + ": click on \"" + click.path + "\": no such UI element");
}

int Input::keyIndex(std::string_view key) const {
    auto index = KeyNames::find(key);
    if (!index) {
        reportUnknown("key", key);
        return -1;
    }
    return *index;
}

void Input::reportUnknown(std::string_view what, std::string_view name) const {
    // The kind is part of the id, so a key and an axis with the same bad name are each reported
    // once.
    std::string id = std::string(what) + ":" + std::string(name);
    if (reported_.contains(id)) return;
    reported_.insert(id);
    Log::error("input: unknown " + std::string(what) + " \"" + std::string(name) + "\"");
}

bool Input::keyDown(std::string_view key) const {
    int i = keyIndex(key);
    return i >= 0 && keys_[static_cast<size_t>(i)].down;
}

bool Input::stepKeyDown(std::string_view key) const {
    int i = keyIndex(key);
    return i >= 0 && stepDown_[static_cast<size_t>(i)];
}

void Input::endStep() { std::fill(stepDown_.begin(), stepDown_.end(), false); }

bool Input::keyHeld(std::string_view key) const {
    int i = keyIndex(key);
    return i >= 0 && keys_[static_cast<size_t>(i)].held;
}

bool Input::keyUp(std::string_view key) const {
    int i = keyIndex(key);
    return i >= 0 && keys_[static_cast<size_t>(i)].up;
}

bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& s) { return s.down; });
}

Modifiers Input::modifiers() const {
    auto held = [&](std::string_view k) { return keys_[static_cast<size_t>(*KeyNames::find(k))].held; };
    // The four values fill Modifiers by position, so they must keep its field order: shift, ctrl,
    // alt, gui.
    return {held("Left Shift") || held("Right Shift"), held("Left Ctrl") || held("Right Ctrl"),
            held("Left Alt") || held("Right Alt"), held("Left GUI") || held("Right GUI")};
}

bool Input::isAxisName(std::string_view name) {
    return std::find(std::begin(kAxisNames), std::end(kAxisNames), name) != std::end(kAxisNames);
}

float Input::axis(std::string_view name) const {
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    // A stick at 0.05 counts as 0, so a key axis of 0.3 wins; a stick at -0.8 beats it by size. On
    // a tie the stick wins.
    if (name == "Horizontal") return strongest(deadZone(stick_.x), keyAxes_.horizontal);
    if (name == "Vertical") return strongest(deadZone(stick_.y), keyAxes_.vertical);
    if (name == "Mouse X") return pointerDelta_.x * kPointerAxisScale;
    if (name == "Mouse Y") return pointerDelta_.y * kPointerAxisScale;
    if (name == "Mouse ScrollWheel") return scroll_ * kPointerAxisScale;
    reportUnknown("axis", name);
    return 0.0f;
}

// The pointer leads into touches_, so it is good only until beginFrame() next adds or removes
// touches.
const Touch* Input::touch(int id) const {
    for (const auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::setScript(InputScript script) {
    // time_ keeps running, so a script set at 10 s has its actions for 1 s and 2 s both due in the
    // next frame.
    script_ = std::move(script);
    scriptNext_ = 0;
}

}  // namespace ws
