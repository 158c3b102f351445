#pragma once
#include "engine/core/Math.h"

namespace ws {

// Where the open canopy can point. Under the canopy the player turns toward
// Euler(Addrot.x, 2 x Addrot.x, Addrot.y), Addrot.x held in -25..30 and Addrot.y
// within 15 degrees of the heading at set-up, and the body goes along the
// direction probe, which rides on the player's companion object, turned to the
// dive angle of the last wingsuit step. So one reading sets pitch and heading
// together and the other only rolls; neither changes the dive.
class CanopyAim {
public:
    static constexpr float kPitchMin = -25.0f;
    static constexpr float kPitchMax = 30.0f;
    static constexpr float kRollLimit = 15.0f;
    // Worst angle, degrees, between the best direction and the finish that still counts as reachable.
    static constexpr float kReachError = 8.0f;

    struct Choice {
        float pitch = 0.0f;  // the Addrot.x to steer to
        float roll = 0.0f;   // the Addrot.y to steer to
        float error = 180.0f;  // degrees between that direction and the wanted one
    };

    // `companion` and `probe` are the world rotations of the companion object and the direction
    // probe now; `dive` the dive angle the canopy keeps (wing::Canopydive).
    CanopyAim(const Quat& companion, const Quat& probe, float initialHeading, float dive);

    // The direction of travel once the player has turned to these accumulator values.
    Vec3 direction(float pitch, float roll) const;
    // The accumulator values whose direction comes closest to `wanted`.
    Choice best(const Vec3& wanted) const;

private:
    Quat probeLocal_;
    float initialHeading_;
    float dive_;
};

}  // namespace ws
