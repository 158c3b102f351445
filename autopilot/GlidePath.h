#pragma once
#include "engine/core/Math.h"

namespace ws {

// Where the wingsuit goes from here, by the flight step's own rules: the body
// moves along the direction probe, whose pitch is the dive angle. Holding a
// dive raises the angle by half a degree a step up to 90; letting go lowers it
// by the same rate, but only while it is above 25 (an angle at or below 25
// stays). So the glide can only get steeper, and the autopilot's height
// control is when, and how long, to dive.
class GlidePath {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kDiveRate = 0.5f;
    static constexpr float kDiveFloor = 25.0f;
    static constexpr float kDiveLimit = 90.0f;
    // The body falls this much more each step: gravity acts on the set velocity within the step.
    static constexpr float kGravity = 9.81f;
    static constexpr float kGravityDrop = kGravity * kStep * kStep;

    struct State {
        Vec3 position{0.0f};
        float diveAngle = 15.0f;  // the flight step's `val`, degrees below level
        float speed = 0.0f;       // units per second along the path
    };

    // Height reached `distance` ahead (horizontally) when the dive is let go now.
    static float heightIfReleased(const State& s, float distance);
    // Height reached `distance` ahead when the dive is held from now on; very low
    // when the dive turns straight down before getting there.
    static float heightIfHeld(const State& s, float distance);
    // Height `distance` ahead when a stunt starts now: the body keeps `velocity` under
    // gravity for `stuntSeconds`, then glides on, let go, at `speedAfter`.
    static float heightAfterStunt(const State& s, const Vec3& velocity, float stuntSeconds, float speedAfter,
                                  float distance);
    // The dive angle one step later.
    static float nextAngle(float angle, bool diving);

private:
    static float heightAt(const State& s, float distance, bool diving);
};

}  // namespace ws
