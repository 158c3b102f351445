/*
 * Adds the body, joint and collider types to the registry by calling each class's own
 * registerType(); a new physics component needs its call here to be registered along with them.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace ws {

void registerPhysicsTypes(TypeRegistry& registry) {
    RigidBody::registerType(registry);
    Joint::registerType(registry);
    BoxCollider::registerType(registry);
    SphereCollider::registerType(registry);
    CapsuleCollider::registerType(registry);
    MeshCollider::registerType(registry);
    TerrainCollider::registerType(registry);
}

}  // namespace ws
