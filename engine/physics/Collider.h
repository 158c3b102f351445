#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsTypes.h"

namespace ws {

class PhysicsSystem;
class RigidBody;
class TypeRegistry;
template <class T>
class TypeBuilder;

// Base of the collider components. Content fields shared by all: isTrigger, center
// (in the object's local space). A collider belongs to the nearest RigidBody up its
// parent chain, else it is static; it takes part only while enabled and active. Its
// layer is its object's layer. Sizes follow the object's scale when it is enabled
// and whenever a size is set from code.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool isTrigger);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    // Bumped whenever isTrigger, center or a size is set: with the transform's
    // version, tells a reader that worldShape() and center() may have changed.
    unsigned long long changes() const { return changes_; }

    RigidBody* attachedRigidBody() const { return body_; }
    ColliderId colliderId() const { return id_; }

    // The shape in world units for the current scale; none while it has no data yet
    // (a mesh or terrain not given its triangles or heights).
    virtual std::optional<ColliderShape> worldShape() const = 0;
    // Meshes and terrain stay static even under a RigidBody.
    virtual bool staticOnly() const { return false; }

    void onEnable() override;
    void onDisable() override;

protected:
    // Subclasses call this when a size changes.
    void shapeChanged();
    // Registers a collider type with the fields all colliders share (ColliderType.h).
    template <class T>
    static TypeBuilder<T> addType(TypeRegistry& registry, const char* name);

private:
    friend class PhysicsSystem;
    PhysicsSystem* system() const;

    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    unsigned long long changes_ = 0;

    ColliderId id_;
    RigidBody* body_ = nullptr;
    unsigned long long syncedVersion_ = 0;
    int syncedLayer_ = 0;
    PhysicsPose syncedPose_;  // world pose if static, offset from the body otherwise
};

}  // namespace ws
