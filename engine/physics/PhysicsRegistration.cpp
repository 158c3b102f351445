#include "engine/physics/PhysicsRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace ws {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<RigidBody>("RigidBody")
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("useGravity", &RigidBody::useGravity_)
        .field("mass", &RigidBody::mass_).positive(1e6)
        .field("drag", &RigidBody::drag_).range(0, 1e4)
        .field("interpolate", &RigidBody::interpolate_)
        .field("freezeRotationX", &RigidBody::freezeRotationX_)
        .field("freezeRotationY", &RigidBody::freezeRotationY_)
        .field("freezeRotationZ", &RigidBody::freezeRotationZ_)
        .method("setKinematic", &RigidBody::setKinematic)
        .method("setUseGravity", &RigidBody::setUseGravity)
        .method("setMass", &RigidBody::setMass)
        .method("setDrag", &RigidBody::setDrag);

    registry.add<Joint>("Joint")
        .field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor).range(-1e5, 1e5)
        .field("axis", &Joint::axis).range(-1e5, 1e5)
        .field("swingLimit", &Joint::swingLimit).range(0, 180)
        .field("twistLimit", &Joint::twistLimit).range(0, 180);

    // Every collider reads the shared fields under the same names.
    auto collider = [&]<class T>(const char* name) {
        TypeBuilder<T> builder = registry.add<T>(name);
        builder.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_).range(-1e5, 1e5)
            .method("setTrigger", &Collider::setTrigger);
        return builder;
    };
    collider.operator()<BoxCollider>("BoxCollider").field("size", &BoxCollider::size_).positive(1e5);
    collider.operator()<SphereCollider>("SphereCollider").field("radius", &SphereCollider::radius_).positive(1e5);
    collider.operator()<CapsuleCollider>("CapsuleCollider")
        .field("radius", &CapsuleCollider::radius_).positive(1e5)
        .field("height", &CapsuleCollider::height_).positive(1e5);
    collider.operator()<MeshCollider>("MeshCollider");
    collider.operator()<TerrainCollider>("TerrainCollider");
}

}  // namespace ws
