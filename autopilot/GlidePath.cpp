#include "autopilot/GlidePath.h"

#include <cmath>
#include <limits>

namespace ws {

float GlidePath::nextAngle(float angle, bool diving) {
    if (diving) return angle < kDiveLimit ? angle + kDiveRate : angle;
    return angle > kDiveFloor ? angle - kDiveRate : angle;
}

float GlidePath::heightIfReleased(const State& s, float distance) { return heightAt(s, distance, false); }

float GlidePath::heightIfHeld(const State& s, float distance) { return heightAt(s, distance, true); }

float GlidePath::heightAfterStunt(const State& s, const Vec3& velocity, float stuntSeconds, float speedAfter,
                                  float distance) {
    const float across = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    auto fallen = [&](float t) { return s.position.y + velocity.y * t - 0.5f * kGravity * t * t; };
    if (across <= 0.0f) return fallen(stuntSeconds);
    if (distance <= across * stuntSeconds) return fallen(distance / across);
    State after = s;
    after.position.y = fallen(stuntSeconds);
    after.speed = speedAfter;
    return heightIfReleased(after, distance - across * stuntSeconds);
}

float GlidePath::heightAt(const State& s, float distance, bool diving) {
    const float stepLength = s.speed * kStep;
    float height = s.position.y;
    if (distance <= 0.0f) return height;
    if (stepLength <= 0.0f) return std::numeric_limits<float>::lowest();
    float angle = s.diveAngle;
    float covered = 0.0f;
    // Step by step while the angle moves (at most 150 steps), then one straight line.
    for (;;) {
        const float next = nextAngle(angle, diving);
        const float rad = angle * math::kDeg2Rad;
        const float run = stepLength * std::cos(rad);
        const float drop = stepLength * std::sin(rad) + kGravityDrop;
        if (next == angle) {
            // Straight from here on.
            if (run <= 1e-4f) return std::numeric_limits<float>::lowest();
            return height - (distance - covered) * (drop / run);
        }
        if (covered + run >= distance) return height - (distance - covered) / run * drop;
        covered += run;
        height -= drop;
        angle = next;
    }
}

}  // namespace ws
