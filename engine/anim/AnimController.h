#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimControllerDef.h"
#include "engine/anim/Pose.h"

namespace ws {

struct FiredAnimEvent {
    std::string_view state;
    float time = 0.0f;
    std::string_view method;
};

// One running instance of a controller file: its parameters, current state,
// clip time and pose. Naming a parameter the file does not declare logs one
// error per name and does nothing.
class AnimController {
public:
    explicit AnimController(std::shared_ptr<const AnimControllerDef> def);

    const AnimControllerDef& definition() const { return *def_; }

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    // A disabled controller keeps its state and parameters but does not move.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // Moves the clip on by dt seconds, then takes at most one transition.
    // Returns the events passed, in order; the views live as long as the
    // definition.
    std::vector<FiredAnimEvent> advance(float dt);

    const std::string& stateName() const;
    float stateTime() const { return time_; }
    // Clip time over its length; for looping clips the whole part counts loops.
    float normalizedTime() const;
    bool inTransition() const { return blendDuration_ > 0.0f; }
    const Pose& pose() const { return pose_; }

private:
    const AnimStateDef& state() const { return def_->states[static_cast<size_t>(state_)]; }
    int param(std::string_view name, AnimParamKind kind) const;
    void advanceClip(float dt, std::vector<FiredAnimEvent>& fired);
    void fireEvents(float after, float upTo, std::vector<FiredAnimEvent>& fired) const;
    bool takeTransition();
    void enter(int state, float blend);
    void updatePose();

    std::shared_ptr<const AnimControllerDef> def_;
    std::vector<bool> values_;  // one per parameter, bools and triggers alike
    bool enabled_ = true;

    int state_ = 0;
    float time_ = 0.0f;
    float firedUpTo_ = -1.0f;  // events at or before this clip time have fired this pass
    int loops_ = 0;
    bool reachedEnd_ = false;  // during the last advance (looping) or at all (one-shot)

    Pose pose_;
    Pose blendFrom_;
    float blendDuration_ = 0.0f;
    float blendElapsed_ = 0.0f;

    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace ws
