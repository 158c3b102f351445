/*
 * Works out the box in world units from its size and the object's scale, and reports size changes
 * through shapeChanged().
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/ColliderType.h"

namespace ws {

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    shapeChanged();
}

std::optional<ColliderShape> BoxCollider::worldShape() const {
    // The absolute value keeps mirrored objects valid: size 2 at scale -3 gives a half extent of
    // 3.
    return BoxShape{glm::abs(size_ * transform().lossyScale()) * 0.5f};
}

void BoxCollider::registerType(TypeRegistry& registry) {
    addType<BoxCollider>(registry, "BoxCollider").field("size", &BoxCollider::size_).positive(1e5);
}

}  // namespace ws
