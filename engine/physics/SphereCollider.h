#pragma once
#include "engine/physics/Collider.h"

namespace ws {

// A sphere; content field `radius`, scaled by the object's largest scale.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    std::optional<ColliderShape> worldShape() const override;

    static void registerType(TypeRegistry& registry);

private:
    float radius_ = 0.5f;
};

}  // namespace ws
