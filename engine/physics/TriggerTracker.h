#pragma once
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace ws {

// Turns the set of trigger touches seen in each step into enter and exit events,
// exactly once each, in a fixed order (exits before enters, each by collider ids).
class TriggerTracker {
public:
    struct Touch {
        ColliderId trigger;
        ColliderId other;
        void* triggerUser = nullptr;
        void* otherUser = nullptr;
    };

    // `touches` is every touch found this step, duplicates allowed. Each trigger-trigger
    // pair must be given with the lower id as `trigger` so both orders meet.
    void update(std::vector<Touch> touches, std::vector<TriggerEvent>& events);
    // Ends every touch of `collider` now (it was disabled or removed).
    void endTouches(ColliderId collider, std::vector<TriggerEvent>& events);
    bool touching(ColliderId a, ColliderId b) const;
    std::size_t touchCount() const { return touching_.size(); }

private:
    std::vector<Touch> touching_;  // sorted by (trigger, other), unique
};

}  // namespace ws
