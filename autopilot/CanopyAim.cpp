/*
 * Turns a wanted direction of travel into the pitch and roll to steer to, by trying whole-degree
 * steps and keeping the pair whose predicted direction has the largest dot product with it.
 */
#include "autopilot/CanopyAim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/player/wing.h"

namespace ws {

CanopyAim::CanopyAim(const Quat& companion, const Quat& probe, float initialHeading, float dive)
    : probeLocal_(glm::inverse(companion) * probe), initialHeading_(initialHeading), dive_(dive) {}

Vec3 CanopyAim::direction(float pitch, float roll) const {
    const Quat body = math::fromEuler(Vec3(pitch, 2 * pitch, roll));
    return wing::canopyDirection(body * probeLocal_ * Vec3(0, 0, 1), body * Vec3(0, 0, 1), dive_);
}

CanopyAim::Choice CanopyAim::best(const Vec3& wanted) const {
    Choice c;
    // A vector of almost no length has no direction to normalise, so the default choice goes back
    // with its error of 180.
    if (glm::length(wanted) < 1e-4f) return c;
    const Vec3 w = glm::normalize(wanted);
    float bestDot = -2.0f;
    for (float pitch = kPitchMin; pitch <= kPitchMax; pitch += 1.0f) {
        for (float offset = -kRollLimit; offset <= kRollLimit; offset += 1.0f) {
            const float roll = initialHeading_ + offset;
            const float d = glm::dot(direction(pitch, roll), w);
            if (d > bestDot) {
                bestDot = d;
                c.pitch = pitch;
                c.roll = roll;
            }
        }
    }
    // Rounding can lift the dot product just above 1, where acos gives NaN.
    c.error = std::acos(std::clamp(bestDot, -1.0f, 1.0f)) * math::kRad2Deg;
    return c;
}

}  // namespace ws
