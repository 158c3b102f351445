#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace ws {

class PhysicsSystem;
class RigidBody;
class TypeRegistry;

// Joins its object's RigidBody to `connectedBody` at `anchor` (this object's local
// space): a cone joint whose twist axis is `axis` (local), swinging up to
// `swingLimit` degrees off it and twisting up to `twistLimit` degrees either way.
// The joint is made with the bodies as they stand at the first physics step after
// both are in the world, and only acts while one of them is simulated (a ragdoll's
// limbs, once they stop being carried). Content fields: connectedBody, anchor, axis,
// swingLimit, twistLimit.
class Joint : public Component {
public:
    Ref<RigidBody> connectedBody;
    Vec3 anchor{0.0f};
    Vec3 axis{0.0f, 1.0f, 0.0f};
    float swingLimit = 45.0f;
    float twistLimit = 20.0f;

    JointId jointId() const { return id_; }

    void onEnable() override;
    void onDisable() override;

    static void registerType(TypeRegistry& registry);

private:
    friend class PhysicsSystem;
    PhysicsSystem* system() const;

    JointId id_;
};

}  // namespace ws
