/*
 * Supplies the triangles given to setMesh() as a collision shape, scaled to world units.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ColliderType.h"

namespace ws {

void MeshCollider::setMesh(MeshShape mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

std::optional<ColliderShape> MeshCollider::worldShape() const {
    // Without triangles there is no shape, so the collider stays out of the world until setMesh()
    // brings some.
    if (mesh_.indices.empty()) return std::nullopt;
    MeshShape scaled = mesh_;
    const Vec3 s = transform().lossyScale();
    for (Vec3& v : scaled.vertices) v *= s;
    return scaled;
}

void MeshCollider::registerType(TypeRegistry& registry) { addType<MeshCollider>(registry, "MeshCollider"); }

}  // namespace ws
