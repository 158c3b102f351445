/*
 * Fits an upright capsule to the object's scale, and reports changes of radius or height through
 * shapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/ColliderType.h"

namespace ws {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

std::optional<ColliderShape> CapsuleCollider::worldShape() const {
    const Vec3 s = glm::abs(transform().lossyScale());
    const float radius = std::abs(radius_) * std::max(s.x, s.z);
    // A capsule cannot be shorter than its two caps. Radius 0.5 and height 2 at scale (3, 1, 1)
    // give radius 1.5, so the height becomes 3.
    return CapsuleShape{radius, std::max(std::abs(height_) * s.y, 2.0f * radius)};
}

void CapsuleCollider::registerType(TypeRegistry& registry) {
    addType<CapsuleCollider>(registry, "CapsuleCollider")
        .field("radius", &CapsuleCollider::radius_).positive(1e5)
        .field("height", &CapsuleCollider::height_).positive(1e5);
}

}  // namespace ws
