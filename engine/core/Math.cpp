/*
 * Converts between quaternions, Euler angles in degrees and matrices, with a few scalar helpers.
 * +X is right, +Y up and +Z forward. fromEuler and toEuler must keep the same axis order, or a
 * rotation would not survive the round trip.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace ws::math {

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

// The rightmost factor acts first: roll about z, then pitch about x, then heading about y.
Quat fromEuler(const Vec3& d) {
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

// fmod keeps the sign, so -90 becomes 270. A tiny negative plus 360 can round to exactly 360,
// which the last test turns into 0.
float wrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 toEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    Vec3 right = q * Vec3(1, 0, 0);
    Vec3 up = q * Vec3(0, 1, 0);
    Vec3 fwd = q * Vec3(0, 0, 1);
    // In this axis order forward's y is -sin(x). Rounding may push it just past 1, where asin
    // would give NaN.
    float sx = std::clamp(-fwd.y, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(fwd.x, fwd.z);
        z = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down: roll and heading share an axis, put it all in heading.
        z = 0.0f;
        y = std::atan2(-right.z, right.x);
    }
    return {wrapDegrees(x * kRad2Deg), wrapDegrees(y * kRad2Deg), wrapDegrees(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& direction, const Vec3& up) {
    float len = glm::length(direction);
    if (len < 1e-6f) return identity();
    Vec3 f = direction / len;
    Vec3 r = glm::cross(up, f);
    // With up along +Y, directions (0, 1, 0) and (0, -1, 0) both get the right axis (1, 0, 0).
    if (glm::dot(r, r) < 1e-12f) {
        // Direction along up: any right axis will do; keep heading zero.
        r = glm::cross(Vec3(0, 0, -1) * glm::sign(f.y), f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat interpolate(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way.
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    return glm::normalize(r);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Lands exactly on the target, never past it: with a step of 3 towards 10, 0 gives 3 and 9 gives
// 10.
float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Scaling the columns of the rotation means a point is scaled first, then rotated, then moved.
Mat4 trs(const Vec3& p, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1.0f);
    return m;
}

}  // namespace ws::math
