/*
 * Enters the joint with the engine's physics system on enable and withdraws it on disable.
 * Enabling only queues it: the system makes the actual joint during a later physics step, once
 * both bodies exist.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace ws {

PhysicsSystem* Joint::system() const { return &PhysicsSystem::of(engine()); }

void Joint::onEnable() { system()->jointEnabled(*this); }
void Joint::onDisable() { system()->jointDisabled(*this); }

void Joint::registerType(TypeRegistry& registry) {
    // Both limits are in degrees.
    registry.add<Joint>("Joint")
        .field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor).range(-1e5, 1e5)
        .field("axis", &Joint::axis).range(-1e5, 1e5)
        .field("swingLimit", &Joint::swingLimit).range(0, 180)
        .field("twistLimit", &Joint::twistLimit).range(0, 180);
}

}  // namespace ws
