#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"

namespace ws {

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    shapeChanged();
}

std::optional<ColliderShape> BoxCollider::worldShape() const {
    return BoxShape{glm::abs(size_ * transform().lossyScale()) * 0.5f};
}

}  // namespace ws
