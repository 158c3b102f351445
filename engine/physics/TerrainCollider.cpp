/*
 * Stores a height grid and hands it out as a collider shape with the object's scale applied, or no
 * shape while the grid is empty.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ColliderType.h"

namespace ws {

void TerrainCollider::setHeights(HeightfieldShape heights) {
    heights_ = std::move(heights);
    shapeChanged();
}

std::optional<ColliderShape> TerrainCollider::worldShape() const {
    if (heights_.heights.empty()) return std::nullopt;
    const Vec3 s = transform().lossyScale();
    if (s == Vec3(1.0f)) return heights_;
    // Scales a copy, so heights_ stays unscaled and repeated calls do not compound.
    HeightfieldShape scaled = heights_;
    scaled.spacingX *= s.x;
    scaled.spacingZ *= s.z;
    for (float& h : scaled.heights) h *= s.y;
    return scaled;
}

void TerrainCollider::registerType(TypeRegistry& registry) { addType<TerrainCollider>(registry, "TerrainCollider"); }

}  // namespace ws
