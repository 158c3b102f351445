/*
 * Copies vectors, quaternions and poses between glm and Bullet, component by component, with no
 * change of axes or units.
 */
#pragma once
// Conversions between our math types and Bullet's. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace ws::bullet {

inline btVector3 toBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// glm's constructor takes w first, while Bullet's takes it last.
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const PhysicsPose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
// Bullet keeps the rotation as a matrix, so a quaternion sent through may come back negated, which
// is the same rotation.
inline PhysicsPose toPose(const btTransform& t) { return PhysicsPose{toGlm(t.getOrigin()), toGlm(t.getRotation())}; }

}  // namespace ws::bullet
