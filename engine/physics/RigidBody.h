#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace ws {

class PhysicsSystem;
class TypeRegistry;

// Makes its object a rigid body. Colliders on the object and its children belong to
// it (unless a nearer RigidBody claims them). Content fields: isKinematic,
// useGravity, mass, drag, interpolate, freezeRotationX/Y/Z.
//
// A dynamic body's transform is written from the simulation after each step; moving
// the transform from code teleports it. A kinematic body follows its transform (tweens
// move it) and pushes dynamic bodies on its way.
class RigidBody : public Component {
public:
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    bool interpolate() const { return interpolate_; }
    void setInterpolate(bool interpolate) { interpolate_ = interpolate; }
    glm::bvec3 freezeRotation() const { return glm::bvec3(freezeRotationX_, freezeRotationY_, freezeRotationZ_); }
    void setFreezeRotation(bool x, bool y, bool z);

    // Zero while the body is not in the world (disabled or inactive).
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vec3& angularVelocity);
    // Newtons, applied during the next physics step (dv = F / m * dt).
    void addForce(const Vec3& force);

    // Where to draw the object: with interpolate on, the pose blended between the last
    // two steps by how far the frame has run past the last one; else the transform.
    Vec3 renderPosition() const;
    Quat renderRotation() const;

    BodyId bodyId() const { return body_; }
    // This body and `other` never touch (a ragdoll's limb and the hull it hangs in);
    // only while both are in the world.
    void ignoreCollision(const RigidBody& other, bool ignore = true);

    void onEnable() override;
    void onDisable() override;

    static void registerType(TypeRegistry& registry);

private:
    friend class PhysicsSystem;
    PhysicsSystem* system() const;

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool interpolate_ = false;
    bool freezeRotationX_ = false;
    bool freezeRotationY_ = false;
    bool freezeRotationZ_ = false;

    BodyId body_;
    unsigned long long syncedVersion_ = 0;  // transform version the world last agreed with
};

}  // namespace ws
