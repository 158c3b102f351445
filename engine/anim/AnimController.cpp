/*
 * Runs a state machine over clips: each advance moves the current clip, collects the events it
 * passes, takes at most one transition and recomputes the pose. Parameters set between calls are
 * only read when transitions are tried, so a trigger stays set until a transition uses it or it is
 * reset. The definition is shared and read-only; the clip time, loop count and blend belong to
 * this instance.
 */
#include "engine/anim/AnimController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ws {
namespace {

// A huge dt on a very short looping clip would otherwise fire events for
// thousands of passes in one frame.
constexpr int kMaxLoopsPerAdvance = 64;

const char* kindName(AnimParamKind k) { return k == AnimParamKind::Bool ? "bool" : "trigger"; }

}  // namespace

// def_ is declared before values_, so it is already filled when its parameter count is read here.
// The pose is computed at once, so pose() is valid before the first advance.
AnimController::AnimController(std::shared_ptr<const AnimControllerDef> def)
    : def_(std::move(def)), values_(def_->parameters.size(), false) {
    state_ = def_->initialState;
    updatePose();
}

// Returns the parameter's index, or -1 when the name is missing or has the other kind. The kind is
// part of the reporting key, so using one name wrongly as a bool and as a trigger logs one error
// for each.
int AnimController::param(std::string_view name, AnimParamKind kind) const {
    auto index = def_->findParameter(name);
    if (index && def_->parameters[static_cast<size_t>(*index)].kind == kind) return *index;
    std::string key = std::string(kindName(kind)) + ":" + std::string(name);
    if (!reported_.contains(key)) {
        reported_.insert(key);
        Log::error("anim controller " + def_->fileName + ": no " + kindName(kind) +
                   " parameter \"" + std::string(name) + "\"");
    }
    return -1;
}

void AnimController::setBool(std::string_view name, bool value) {
    int i = param(name, AnimParamKind::Bool);
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool AnimController::getBool(std::string_view name) const {
    int i = param(name, AnimParamKind::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)];
}

void AnimController::setTrigger(std::string_view name) {
    int i = param(name, AnimParamKind::Trigger);
    if (i >= 0) values_[static_cast<size_t>(i)] = true;
}

void AnimController::resetTrigger(std::string_view name) {
    int i = param(name, AnimParamKind::Trigger);
    if (i >= 0) values_[static_cast<size_t>(i)] = false;
}

bool AnimController::isTriggerSet(std::string_view name) const {
    int i = param(name, AnimParamKind::Trigger);
    return i >= 0 && values_[static_cast<size_t>(i)];
}

const std::string& AnimController::stateName() const { return state().name; }

float AnimController::normalizedTime() const {
    // For example, a 2 s looping clip that is 0.5 s into its fourth pass gives 3 + 0.25 = 3.25.
    return static_cast<float>(loops_) + time_ / state().clip.length;
}

std::vector<FiredAnimEvent> AnimController::advance(float dt) {
    std::vector<FiredAnimEvent> fired;
    if (!enabled_) return fired;
    // Time never runs backwards: a negative, infinite or NaN step counts as 0. Transitions are
    // still tried on such a step.
    dt = std::isfinite(dt) ? std::max(0.0f, dt) : 0.0f;

    if (inTransition()) {
        // The running blend moves on before a new transition can start, so a blend begun in this
        // call is first shown at 0, as the old pose.
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) blendDuration_ = blendElapsed_ = 0.0f;
    }
    advanceClip(dt, fired);
    // Events were collected before this, so they carry the name of the state that was playing and
    // not of the one entered here.
    takeTransition();
    updatePose();
    return fired;
}

void AnimController::fireEvents(float after, float upTo, std::vector<FiredAnimEvent>& fired) const {
    for (const auto& e : state().clip.events) {
        // The range is open below and closed above, so an event on the boundary between two steps
        // fires once. A lower bound of -1 lets events at time 0 fire.
        if (e.time > after && e.time <= upTo) fired.push_back({state().name, e.time, e.method});
    }
}

void AnimController::advanceClip(float dt, std::vector<FiredAnimEvent>& fired) {
    const AnimClipDef& clip = state().clip;
    if (!clip.loop) {
        // A one-shot clip stops at its end and keeps reachedEnd_ true, so an atEnd transition can
        // still be taken on a later step.
        time_ = std::min(time_ + dt, clip.length);
        fireEvents(firedUpTo_, time_, fired);
        firedUpTo_ = time_;
        reachedEnd_ = time_ >= clip.length;
        return;
    }
    reachedEnd_ = false;
    float remaining = dt;
    for (int pass = 0;; ++pass) {
        // Landing exactly on the end counts as a wrap. With length 1, time 0.75 and dt 0.5, the
        // first pass uses 0.25, the loop count goes up and the second pass stops at 0.25.
        if (time_ + remaining < clip.length) {
            time_ += remaining;
            fireEvents(firedUpTo_, time_, fired);
            firedUpTo_ = time_;
            return;
        }
        // This pass ends within the step: finish it, start the next one.
        fireEvents(firedUpTo_, clip.length, fired);
        remaining -= clip.length - time_;
        time_ = 0.0f;
        firedUpTo_ = -1.0f;
        ++loops_;
        reachedEnd_ = true;
        if (pass + 1 >= kMaxLoopsPerAdvance) {
            // The passes left are counted but their events are dropped. With length 0.125 and dt
            // 10 from time 0, 64 passes use 8 s, the other 2 s add 16 loops, and loops_ ends 80
            // higher.
            int skipped = static_cast<int>(remaining / clip.length);
            loops_ += skipped;
            time_ = std::fmod(remaining, clip.length);
            firedUpTo_ = time_;
            return;
        }
    }
}

bool AnimController::takeTransition() {
    for (const auto& t : def_->transitions) {
        // A named source must be the current state. A from-any transition skips its own target
        // unless allowSelf is set, or it would restart that state on every step.
        if (t.from ? *t.from != state_ : (t.to == state_ && !t.allowSelf)) continue;
        if (t.atEnd && !reachedEnd_) continue;
        bool ok = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimConditionDef& c) {
            return values_[static_cast<size_t>(c.param)] == c.value;
        });
        if (!ok) continue;
        // Tested last, so the trigger is used up only by a transition that is really taken.
        if (t.trigger) {
            if (!values_[static_cast<size_t>(*t.trigger)]) continue;
            values_[static_cast<size_t>(*t.trigger)] = false;
        }
        enter(t.to, t.blend);
        return true;
    }
    return false;
}

void AnimController::enter(int state, float blend) {
    if (blend > 0.0f) {
        blendFrom_ = pose_;  // the pose as shown now, even if mid-blend
        blendDuration_ = blend;
        blendElapsed_ = 0.0f;
    } else {
        blendDuration_ = blendElapsed_ = 0.0f;
    }
    state_ = state;
    time_ = 0.0f;
    firedUpTo_ = -1.0f;
    loops_ = 0;
    reachedEnd_ = false;
}

void AnimController::updatePose() {
    const Pose& target = state().clip.pose;
    // The division is guarded by inTransition(), which is true only for a duration above 0.
    pose_ = inTransition() ? Pose::blend(blendFrom_, target, blendElapsed_ / blendDuration_) : target;
}

}  // namespace ws
