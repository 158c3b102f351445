/*
 * Keeps tween requests as records in one list and advances them once per frame. add() stores a
 * record and joins it to a channel, which tweens of the same kind on the same object share.
 * afterUpdate() walks the list in request order: it adds the frame's time to a clock, calls
 * begin() when the delay has passed, then apply() with the progress. Starting a tween raises its
 * channel's floor to its id, and the walk ends tweens whose id lies below that floor. Ended
 * records are just flagged until the walk is over, so indices stay valid while callbacks add or
 * stop tweens.
 */
#include "game/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Object.h"
#include "engine/core/Tintable.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPunchWobbles = 3.0f;  // swings of a punch over its duration

// Rises to about the full size at once, then swings back and forth ever smaller,
// ending exactly at rest.
float punchShape(float u) {
    if (u <= 0.0f || u >= 1.0f) return 0.0f;
    // The first peak comes at u = 1/12, where the sine is 1 and the damping leaves 11/12, about
    // 0.92 of the full size.
    return std::sin(u * kTwoPi * kPunchWobbles) * (1.0f - u);
}

// Into [-180, 180): rotating to an angle takes the shorter way round.
float shortestTurn(float degrees) {
    // 270 gives 450, then 90, then -90. Exactly 180 gives 360, then 0, then -180, so a half turn
    // runs in the negative direction.
    float d = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument: -270 gives -90 here, which must become 270 to end
    // as 90.
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

float nonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }  // NaN too

// Exact at both ends, so a finished tween sits on its target.
template <class T>
T lerp(const T& a, const T& b, float t) {
    // The shorter a + (b - a) * t could miss b by a rounding error at t = 1. t is not clamped, so
    // a value outside 0..1 runs past the ends.
    return a * (1.0f - t) + b * t;
}

// Takes the axes whose bit is set from value and the rest from current. Callers pass the live
// transform value as current, so other code can move the free axes while a tween runs: with axes
// 0b001 just x is written.
Vec3 blendAxes(const Vec3& current, const Vec3& value, uint8_t axes) {
    if (axes == 0b111) return value;
    Vec3 out = current;
    for (int i = 0; i < 3; ++i) {
        if (axes & (1u << i)) out[i] = value[i];
    }
    return out;
}

}  // namespace

Tweener& Tweener::install(Engine& engine) {
    // The services own the system and the engine is handed a raw pointer, so the old one has to
    // leave the engine before its replacement can release it. Its tweens are not carried over.
    if (Tweener* old = engine.services().get<Tweener>()) engine.removeSystem(old);
    auto system = std::make_shared<Tweener>();
    engine.services().add(system);
    engine.addSystem(system.get());
    return *system;
}

Tweener& Tweener::of(Engine& engine) {
    if (Tweener* t = engine.services().get<Tweener>()) return *t;
    return install(engine);
}

// Decides which tweens replace one another. Axes play no part: a Move of y alone replaces a Move
// of x alone, and a Path replaces both. Value has no kind, so it gets no channel and is not
// replaced.
Tweener::Kind Tweener::kindOf(Op op) {
    switch (op) {
        case Op::Move:
        case Op::Path:
            return Kind::Move;
        case Op::Rotate:
        case Op::RotateBy:
            return Kind::Rotate;
        case Op::Scale:
        case Op::Punch:
            return Kind::Scale;
        case Op::Colour:
        case Op::Fade:
            return Kind::Colour;
        case Op::Volume:
            return Kind::Audio;
        case Op::Value:
            return Kind::None;
    }
    return Kind::None;
}

// Joins the channel of this object and kind, or sets one up in a freed slot or a new one. Records
// hold the index, not a pointer, because channels_ may move when it grows.
uint32_t Tweener::acquireChannel(const Object& object, Kind kind) {
    auto key = std::make_pair(&object, kind);
    if (auto it = channelIndex_.find(key); it != channelIndex_.end()) {
        ++channels_[it->second].users;
        return it->second;
    }
    uint32_t index;
    if (!freeChannels_.empty()) {
        index = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        index = static_cast<uint32_t>(channels_.size());
        channels_.emplace_back();
    }
    // Ids start at 1, so a floor of 0 replaces nothing until one of the channel's tweens begins.
    channels_[index] = Channel{&object, kind, 0, 1};
    channelIndex_.emplace(key, index);
    return index;
}

// Gives back one use. The last one frees the slot, and the map key must be erased first because it
// is read from the slot that is then cleared. The object pointer serves just as a key and is not
// followed, so the object may already be gone.
void Tweener::releaseChannel(uint32_t index) {
    Channel& c = channels_[index];
    if (--c.users > 0) return;
    channelIndex_.erase(std::make_pair(c.object, c.kind));
    c = Channel{};
    freeChannels_.push_back(index);
}

// Stores the request without touching the object; start values are read in begin(). Negative or
// NaN times count as 0.
void Tweener::add(Object& object, Request request) {
    Running t;
    t.id = nextId_++;
    t.object = &object;
    t.op = request.op;
    t.axes = request.axes;
    t.ease = request.params.ease;
    t.local = request.params.local;
    t.realtime = request.params.realtime;
    t.delay = nonNegative(request.params.delay);
    t.duration = nonNegative(request.params.duration);
    // A pass of no length cannot swing back and forth: it just sets the end value.
    t.pingPong = request.params.loop == TweenLoop::PingPong && t.duration > 0.0f;
    t.from = request.from;
    t.to = request.to;
    t.path = PathCurve(std::move(request.path));
    t.onUpdate = std::move(request.onUpdate);
    t.onComplete = std::move(request.params.onComplete);
    if (Kind k = kindOf(t.op); k != Kind::None) t.channel = acquireChannel(object, k);
    // This can move the whole list, so a Running reference held across a callback is no longer
    // valid after it. Appending keeps ids rising along the list.
    tweens_.push_back(std::move(t));
    ++live_;
}

// Flags the record and leaves it in the list, which makes this usable in the middle of a pass. The
// early return keeps live_ and the channel's user count from being lowered twice for one tween.
void Tweener::kill(Running& t) {
    if (t.dead) return;
    t.dead = true;
    --live_;
    anyDead_ = true;
    if (t.channel != kNoChannel) {
        releaseChannel(t.channel);
        t.channel = kNoChannel;
    }
}

void Tweener::stop(Object& object) {
    for (Running& t : tweens_) {
        if (!t.dead && t.object.rawPointer() == &object) kill(t);
    }
}

size_t Tweener::count(const Object& object) const {
    size_t n = 0;
    for (const Running& t : tweens_) {
        if (t.dead || t.object.rawPointer() != &object || !t.object.alive()) continue;
        // A replaced tween stays in the list until the next pass reaches it. It is left out here,
        // while size() still includes it until then.
        if (t.channel != kNoChannel && channels_[t.channel].floor > t.id) continue;
        ++n;
    }
    return n;
}

namespace {

void collectTints(Object& object, std::vector<Component*>& out) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<Tintable*>(c.get())) out.push_back(c.get());
    }
    for (Transform* child : object.transform().children()) collectTints(child->object(), out);
}

}  // namespace

// Runs once per tween, in the first pass whose clock has reached the delay, and reads the start
// values from the object as it is then.
void Tweener::begin(Running& t, Object& object) {
    t.started = true;
    // Older tweens of the channel now lie below the floor: if ids 4, 7 and 9 share it and 7
    // starts, 4 ends at the next pass and 9 goes on waiting. The floor cannot drop, because
    // afterUpdate kills a tween below it before it could begin.
    if (t.channel != kNoChannel) channels_[t.channel].floor = t.id;
    Transform& tr = object.transform();
    switch (t.op) {
        case Op::Move:
            t.from = Vec4(t.local ? tr.localPosition() : tr.position(), 0.0f);
            break;
        case Op::Path:
            t.path.beginAt(t.local ? tr.localPosition() : tr.position());
            break;
        case Op::Rotate: {
            Vec3 now = t.local ? tr.localEulerAngles() : tr.eulerAngles();
            t.from = Vec4(now, 0.0f);
            for (int i = 0; i < 3; ++i) {
                // The target is rewritten relative to the current angle: from 350 to 10 the turn
                // is +20, so the tween runs from 350 to 370 and not back through 180. Axes not
                // asked for are held at their start angle, unlike those of a move, which follow
                // the live value.
                t.to[i] = (t.axes & (1u << i)) ? now[i] + shortestTurn(t.to[i] - now[i]) : now[i];
            }
            break;
        }
        case Op::RotateBy: {
            Vec3 now = t.local ? tr.localEulerAngles() : tr.eulerAngles();
            t.from = Vec4(now, 0.0f);
            // The sum is not shortened, so -360 stays a full turn.
            t.to = Vec4(now + Vec3(t.to), 0.0f);
            break;
        }
        case Op::Scale:
        case Op::Punch:
            // For a punch, to stays the size of the jolt and from is the scale it swings around.
            t.from = Vec4(tr.localScale(), 0.0f);
            break;
        case Op::Colour:
        case Op::Fade: {
            // The list is made once, so parts added to the object later are not tinted. Each part
            // keeps its own start colour and blends from there to the shared target.
            std::vector<Component*> found;
            collectTints(object, found);
            for (Component* c : found) {
                auto* tint = dynamic_cast<Tintable*>(c);
                t.targets.push_back(Target{Ref<Component>(c), tint, nullptr, tint->tint()});
            }
            break;
        }
        case Op::Volume:
            // Looks at the object's own components and not at its children, unlike the tints.
            for (const auto& c : object.components()) {
                if (auto* v = dynamic_cast<VolumeControl*>(c.get())) {
                    t.targets.push_back(Target{Ref<Component>(c.get()), nullptr, v, Vec4(v->volumeLevel())});
                }
            }
            break;
        case Op::Value:
            break;
    }
}

// Writes the value for one moment of the tween. The punch follows linear, the other kinds follow
// eased. Value tweens write nothing here; afterUpdate passes their number to callUpdate.
void Tweener::apply(Running& t, Object& object, float linear, float eased) {
    Transform& tr = object.transform();
    switch (t.op) {
        case Op::Move: {
            Vec3 v = lerp(Vec3(t.from), Vec3(t.to), eased);
            if (t.local) {
                tr.setLocalPosition(blendAxes(tr.localPosition(), v, t.axes));
            } else {
                tr.setPosition(t.axes == 0b111 ? v : blendAxes(tr.position(), v, t.axes));
            }
            break;
        }
        case Op::Path: {
            Vec3 v = t.path.at(eased);
            if (t.local) {
                tr.setLocalPosition(v);
            } else {
                tr.setPosition(v);
            }
            break;
        }
        case Op::Rotate:
        case Op::RotateBy: {
            Vec3 e = lerp(Vec3(t.from), Vec3(t.to), eased);
            if (t.local) {
                tr.setLocalEulerAngles(e);
            } else {
                tr.setEulerAngles(e);
            }
            break;
        }
        case Op::Scale:
            tr.setLocalScale(blendAxes(tr.localScale(), lerp(Vec3(t.from), Vec3(t.to), eased), t.axes));
            break;
        case Op::Punch:
            // A start scale of 1 and an amount of 0.2 peak near 1.18. At linear 1 the shape is 0,
            // which puts the start scale back.
            tr.setLocalScale(blendAxes(tr.localScale(), Vec3(t.from) + Vec3(t.to) * punchShape(linear), t.axes));
            break;
        case Op::Colour:
            for (Target& target : t.targets) {
                // The raw interface pointer is good just as long as its component lives, so the
                // Ref is asked first.
                if (target.component.alive()) target.tint->setTint(lerp(target.start, t.to, eased));
            }
            break;
        case Op::Fade:
            for (Target& target : t.targets) {
                if (!target.component.alive()) continue;
                // The colour is read afresh each time, so changes other code makes to red, green
                // and blue survive the fade.
                Color c = target.tint->tint();
                c.a = lerp(target.start.a, t.to.a, eased);
                target.tint->setTint(c);
            }
            break;
        case Op::Volume:
            for (Target& target : t.targets) {
                if (target.component.alive()) target.volume->setVolumeLevel(lerp(target.start.x, t.to.x, eased));
            }
            break;
        case Op::Value:
            break;
    }
}

// Calls the onUpdate method by name on the target's components that have it. It takes an index
// because the called code may add tweens and so move the list.
void Tweener::callUpdate(size_t index, float value) {
    Object* target = tweens_[index].onUpdate.target.get();
    if (!target) return;
    bool called = false;
    // By index and re-read each time: a call may add components or tweens.
    for (size_t k = 0; k < target->components().size(); ++k) {
        Component* c = target->components()[k].get();
        const MethodInfo* m = c->type() ? c->type()->method(tweens_[index].onUpdate.method) : nullptr;
        if (!m) continue;
        called = true;
        if (m->arg == ArgKind::Float) {
            struct Call {
                const MethodInfo* method;
                Component* component;
                float value;
            } call{m, c, value};
            const Call* p = &call;  // one pointer: the hook wrapper needs no allocation
            guardedCall(*c, m->name.c_str(), [p] { p->method->invoke(*p->component, MethodArg(p->value)); });
        } else {
            c->call(m->name, value);  // reports a method that takes no number
        }
    }
    Running& t = tweens_[index];
    // The flag limits the message to one per tween instead of one per frame.
    if (!called && !t.reportedMissing) {
        t.reportedMissing = true;
        Log::error("value tween: '" + target->path() + "' has no component with a method '" + t.onUpdate.method + "'");
    }
}

// Takes the callback out and ends the tween before invoking it, so the called code finds this
// tween already finished and may start a follow-up. t must not be used after the call, which may
// move the list.
void Tweener::complete(size_t index) {
    Running& t = tweens_[index];
    TweenCall call = std::move(t.onComplete);
    kill(t);
    if (!call.empty()) MethodBinding{call.target, "", call.method, {}}.invoke();
}

void Tweener::afterUpdate(Engine& engine) {
    const Time& time = engine.time();
    const float scaled = time.deltaTime();
    const float unscaled = time.unscaledDeltaTime();

    // Tweens requested by callbacks during this pass wait for the next one.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // Valid until the first callback of this round; from there on the code goes back to the
        // index.
        Running& t = tweens_[i];
        if (t.dead) continue;
        Object* object = t.object.get();
        // Three silent ends: the object is gone, a later request has started on the channel, or
        // the receiver of a value tween is gone.
        if (!object || (t.channel != kNoChannel && channels_[t.channel].floor > t.id) ||
            (t.op == Op::Value && !t.onUpdate.target.alive())) {
            kill(t);
            continue;
        }
        // A tween requested earlier in this frame (by a trigger in its physics step, by an
        // update) already advances by this frame's time, so it ends no later than a delayed
        // call requested with it for its end (the ramp throw's release).
        t.clock += t.realtime ? unscaled : scaled;
        if (!t.started) {
            if (t.clock < t.delay) continue;
            begin(t, *object);
        }

        const float pass = t.delay + t.duration;
        // Also keeps a zero duration away from the division below. The end is applied as exactly 1
        // without asking the curve, and one long frame can begin and complete a tween together.
        if (t.duration <= 0.0f || (!t.pingPong && t.clock >= pass)) {
            apply(t, *object, 1.0f, 1.0f);
            if (t.op == Op::Value) callUpdate(i, tweens_[i].to.x);
            complete(i);
            continue;
        }
        if (t.clock >= pass) {
            // With delay 0.5 and duration 1 a pass lasts 1.5 s. A clock of 1.6 has one pass behind
            // it: it becomes 0.1 and the direction flips. A clock of 3.2 has two: it becomes 0.2
            // and the direction stays.
            float passes = std::floor(t.clock / pass);
            t.clock -= passes * pass;
            if (std::fmod(passes, 2.0f) != 0.0f) t.forward = !t.forward;
        }
        // Between ping-pong passes the value rests where the last pass ended.
        float linear = t.clock < t.delay ? 0.0f : (t.clock - t.delay) / t.duration;
        float eased = ease(t.ease, linear);
        if (!t.forward) {
            linear = 1.0f - linear;
            // The curve is mirrored after easing, so a backward pass has the same rhythm as a
            // forward one: what starts fast also returns fast. During the delay of a backward pass
            // this gives 1, the target.
            eased = 1.0f - eased;
        }
        apply(t, *object, linear, eased);
        if (t.op == Op::Value) callUpdate(i, lerp(t.from.x, t.to.x, eased));
    }

    if (anyDead_) {
        std::erase_if(tweens_, [](const Running& t) { return t.dead; });
        anyDead_ = false;
    }
}

}  // namespace ws
