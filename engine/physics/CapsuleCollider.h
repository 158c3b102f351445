#pragma once
#include "engine/physics/Collider.h"

namespace ws {

// A capsule along the local y axis; content fields `radius` and `height` (the full
// height, caps included, never less than the diameter).
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    std::optional<ColliderShape> worldShape() const override;

    static void registerType(TypeRegistry& registry);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace ws
