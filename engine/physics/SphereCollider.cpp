/*
 * Builds a world-space sphere from the radius and the object's scale, and reports a changed radius
 * through shapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/ColliderType.h"

namespace ws {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::optional<ColliderShape> SphereCollider::worldShape() const {
    const Vec3 s = glm::abs(transform().lossyScale());
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    return SphereShape{std::abs(radius_) * std::max({s.x, s.y, s.z})};
}

void SphereCollider::registerType(TypeRegistry& registry) {
    addType<SphereCollider>(registry, "SphereCollider").field("radius", &SphereCollider::radius_).positive(1e5);
}

}  // namespace ws
