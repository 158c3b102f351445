#pragma once
#include "engine/physics/Collider.h"

namespace ws {

// A box; content field `size` is its full size along the local axes.
class BoxCollider : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);
    std::optional<ColliderShape> worldShape() const override;

    static void registerType(TypeRegistry& registry);

private:
    Vec3 size_{1.0f};
};

}  // namespace ws
