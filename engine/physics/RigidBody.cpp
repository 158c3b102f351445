/*
 * Keeps a rigid body's settings in the component and mirrors them into the physics world. Setters
 * with a field write it first and pass the value on only while body_ is valid, so a setting made
 * outside the world is still remembered. Velocities, forces and ignored pairs have no field here:
 * without a valid body they are dropped, and velocities read as zero. onEnable and onDisable hand
 * the component over to the PhysicsSystem.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"

namespace ws {

PhysicsSystem* RigidBody::system() const { return &PhysicsSystem::of(engine()); }

void RigidBody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (body_.valid()) system()->world().setKinematic(body_, kinematic);
}

void RigidBody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (body_.valid()) system()->world().setUseGravity(body_, useGravity);
}

void RigidBody::setMass(float mass) {
    mass_ = mass;
    if (body_.valid()) system()->world().setMass(body_, mass);
}

void RigidBody::setDrag(float drag) {
    drag_ = drag;
    if (body_.valid()) system()->world().setDrag(body_, drag);
}

// Nothing is stored, so a call made while either body is out of the world is lost and has to be
// repeated once both are in it.
void RigidBody::ignoreCollision(const RigidBody& other, bool ignore) {
    if (body_.valid() && other.body_.valid()) system()->world().ignoreBodyCollision(body_, other.body_, ignore);
}

void RigidBody::setFreezeRotation(bool x, bool y, bool z) {
    freezeRotationX_ = x;
    freezeRotationY_ = y;
    freezeRotationZ_ = z;
    if (body_.valid()) system()->world().setFreezeRotation(body_, freezeRotation());
}

Vec3 RigidBody::velocity() const { return body_.valid() ? system()->world().velocity(body_) : Vec3(0.0f); }

void RigidBody::setVelocity(const Vec3& velocity) {
    if (body_.valid()) system()->world().setVelocity(body_, velocity);
}

Vec3 RigidBody::angularVelocity() const {
    return body_.valid() ? system()->world().angularVelocity(body_) : Vec3(0.0f);
}

void RigidBody::setAngularVelocity(const Vec3& angularVelocity) {
    if (body_.valid()) system()->world().setAngularVelocity(body_, angularVelocity);
}

void RigidBody::addForce(const Vec3& force) {
    if (body_.valid()) system()->world().addForce(body_, force);
}

Vec3 RigidBody::renderPosition() const {
    if (!interpolate_ || !body_.valid()) return transform().position();
    // Blends the poses around the last step: with x = 2 before it, x = 4 after it and a fraction
    // of 0.25, this gives 2.5. renderRotation uses the same fraction, so both describe one moment.
    return system()->world().interpolatedPose(body_, engine().time().stepFraction()).position;
}

Quat RigidBody::renderRotation() const {
    if (!interpolate_ || !body_.valid()) return transform().rotation();
    return system()->world().interpolatedPose(body_, engine().time().stepFraction()).rotation;
}

void RigidBody::onEnable() { system()->bodyEnabled(*this); }
void RigidBody::onDisable() { system()->bodyDisabled(*this); }

void RigidBody::registerType(TypeRegistry& registry) {
    // The fields bind the members themselves, not the setters; the registered methods are the
    // route that also updates a body already in the world.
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
}

}  // namespace ws
