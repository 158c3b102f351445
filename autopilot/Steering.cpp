#include "autopilot/Steering.h"

#include <algorithm>
#include <cmath>

namespace ws {
namespace {

// Degrees the heading accumulator moves per step for a reading of 1.
constexpr float kTurnPerStep = flight::kTurnPerStep;
// Degrees the player turns per step on the ground for a reading of 1 (0.5 x 200 x 0.02 s).
constexpr float kGroundTurnPerStep = 2.0f;
// Closer than this the heading is left alone, so the stick can rest.
constexpr float kHeadingDeadband = 0.05f;

}  // namespace

float Steering::wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float Steering::headingSetpoint(float initialHeading, float bearing) {
    const float offset = std::clamp(wrap180(bearing - initialHeading), -kHeadingLimit, kHeadingLimit);
    return initialHeading + offset;
}

float Steering::headingAxis(float current, float wanted) {
    const float error = wanted - current;
    if (std::fabs(error) < kHeadingDeadband) return 0.0f;
    // Half the way per step: two steps in one frame still do not overshoot.
    return std::clamp(error / (2 * kTurnPerStep), -1.0f, 1.0f);
}

Steering::Stick Steering::air(float side, bool dive, bool diveRaised) {
    if (dive) return {std::clamp(side, -kSideWhileVertical, kSideWhileVertical), 1.0f};
    // Pulling back raises the flare pose, which drops the dive pose at once.
    if (diveRaised) return {std::clamp(side, -kSideWhileVertical, kSideWhileVertical), -1.0f};
    return {side, 0.0f};
}

Steering::Stick Steering::ground(float headingError, bool diveRaised) {
    if (diveRaised) return {0.0f, -1.0f};
    float side = 0.0f;
    if (std::fabs(headingError) >= kHeadingDeadband)
        side = std::clamp(headingError / (2 * kGroundTurnPerStep), -1.0f, 1.0f);
    return {side, kGroundPush};
}

}  // namespace ws
