#pragma once
// Vector and rotation helpers in the engine's convention: left-handed, y up,
// +z forward, +x right. Euler angles (x pitch, y heading, z roll) in degrees
// apply roll about z first, then pitch about x, then heading about y, all about
// fixed world axes. Positive pitch tilts forward down; positive heading turns
// forward from +z toward +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ws {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Quat identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

Quat fromEuler(const Vec3& degrees);
// Each angle read back in [0, 360).
Vec3 toEuler(const Quat& q);
// Turns +z along `direction` with world up as up.
Quat lookRotation(const Vec3& direction, const Vec3& up = Vec3(0, 1, 0));
// Normalised linear blend taking the shorter way; t clamped to [0, 1].
Quat interpolate(const Quat& a, const Quat& b, float t);
Quat angleAxis(float degrees, const Vec3& axis);

// The engine's vector equality: squared length of the difference below 1e-10.
inline bool nearlyEqual(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

float wrapDegrees(float degrees);  // into [0, 360)
float clamp01(float v);
float moveTowards(float current, float target, float maxDelta);

Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace math
}  // namespace ws
