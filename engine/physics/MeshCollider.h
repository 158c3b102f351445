#pragma once
#include "engine/physics/Collider.h"

namespace ws {

// Static triangles given from code, in the object's local space (its scale applies).
// Takes part once it has triangles; always static, even under a RigidBody.
class MeshCollider : public Collider {
public:
    void setMesh(MeshShape mesh);
    const MeshShape& mesh() const { return mesh_; }
    std::optional<ColliderShape> worldShape() const override;
    bool staticOnly() const override { return true; }

    static void registerType(TypeRegistry& registry);

private:
    MeshShape mesh_;
};

}  // namespace ws
