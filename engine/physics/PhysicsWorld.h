#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsDesc.h"
#include "engine/physics/PhysicsTypes.h"

namespace ws {

// The rigid-body world: bodies, colliders, triggers, layers and ray casts, stepped one
// fixed step at a time. Single-threaded and deterministic: the same calls give the same
// results. Calls with a stale or invalid handle do nothing (getters return zeros).
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Bodies -------------------------------------------------------------------
    BodyId createBody(const BodyDesc& desc);
    // Its colliders stay, as static colliders where they are.
    void destroyBody(BodyId body);
    bool contains(BodyId body) const;

    // Kinematic bodies follow the poses they are given and push dynamic ones; they still
    // touch triggers. Switching either way keeps the pose and zeroes the velocity.
    void setKinematic(BodyId body, bool kinematic);
    bool isKinematic(BodyId body) const;
    void setUseGravity(BodyId body, bool useGravity);
    bool usesGravity(BodyId body) const;
    void setMass(BodyId body, float mass);
    float mass(BodyId body) const;
    void setDrag(BodyId body, float drag);
    float drag(BodyId body) const;
    // Per world axis; a frozen axis keeps its rotation whatever hits the body.
    void setFreezeRotation(BodyId body, glm::bvec3 freeze);
    glm::bvec3 freezeRotation(BodyId body) const;

    // A kinematic body's velocity is the one its last move implied; setting it does nothing.
    glm::vec3 velocity(BodyId body) const;
    void setVelocity(BodyId body, const glm::vec3& velocity);
    // Radians per second, world axes.
    glm::vec3 angularVelocity(BodyId body) const;
    void setAngularVelocity(BodyId body, const glm::vec3& angularVelocity);
    // Newtons, applied during the next step only (dv = F / m * dt); calls add up.
    void addForce(BodyId body, const glm::vec3& force);

    PhysicsPose pose(BodyId body) const;
    // Kinematic: where the body moves during the next step. Dynamic: a teleport.
    void setPose(BodyId body, const PhysicsPose& pose);
    // Moves there at once with no implied velocity, kinematic or not.
    void teleport(BodyId body, const PhysicsPose& pose);
    // Pose before and after the last step, blended by `fraction` in [0, 1] (positions
    // linearly, rotations by the normalised blend the shorter way).
    PhysicsPose interpolatedPose(BodyId body, float fraction) const;
    // Continuous collision: sweeps a sphere of `sweptSphereRadius` when the body moves
    // more than `motionThreshold` in a step. Bodies get settings from their smallest
    // collider unless these are set; a threshold of 0 turns it off.
    void setContinuousCollision(BodyId body, float motionThreshold, float sweptSphereRadius);
    void* user(BodyId body) const;

    // --- Colliders ----------------------------------------------------------------
    // Invalid id (and an error in the log) when the shape is unusable. Meshes and
    // heightfields are static only: given a body they stay static at `pose`.
    ColliderId createCollider(const ColliderDesc& desc);
    void destroyCollider(ColliderId collider);
    bool contains(ColliderId collider) const;

    // Makes the collider part of `body` at `offset` from it; an invalid body makes it
    // static at `offset` taken as a world pose.
    void attachCollider(ColliderId collider, BodyId body, const PhysicsPose& offset);
    BodyId body(ColliderId collider) const;
    // World pose for a static collider, offset from its body otherwise.
    void setColliderPose(ColliderId collider, const PhysicsPose& pose);
    PhysicsPose colliderPose(ColliderId collider) const;
    // A disabled collider takes no part in anything; disabling ends its touches.
    void setColliderEnabled(ColliderId collider, bool enabled);
    bool colliderEnabled(ColliderId collider) const;
    void setColliderLayer(ColliderId collider, int layer);
    int colliderLayer(ColliderId collider) const;
    // Changes keep the collider's touches: ones that still hold give no events.
    // False (shape kept, error logged) when the new shape is unusable.
    bool setColliderShape(ColliderId collider, const ColliderShape& shape);
    void setColliderTrigger(ColliderId collider, bool isTrigger);
    bool isTrigger(ColliderId collider) const;
    void* user(ColliderId collider) const;

    // --- Layers -------------------------------------------------------------------
    // Governs solid contacts and trigger events alike. Every pair collides by default.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;
    // Two bodies that never touch, whatever their layers (solid contacts and triggers
    // alike); for as long as both exist.
    void ignoreBodyCollision(BodyId a, BodyId b, bool ignore = true);
    bool bodiesCollide(BodyId a, BodyId b) const;

    // --- Joints -------------------------------------------------------------------
    // Holds two bodies together as they stand now; joined bodies never touch each other.
    // A joint only acts while one of its bodies is simulated, and goes with either body.
    // Invalid id (and an error in the log) for missing or equal bodies or unusable values.
    JointId createJoint(const JointDesc& desc);
    void destroyJoint(JointId joint);
    bool contains(JointId joint) const;
    std::size_t jointCount() const;

    // --- Stepping -----------------------------------------------------------------
    // One step of `dt` seconds: drag, forces, gravity, contacts, then trigger touches.
    void step(float dt);
    // Trigger enter/exit events since the last call, in step order; exits caused by
    // disabling or removing a collider come first, in the order they happened.
    std::vector<TriggerEvent> takeTriggerEvents();
    void setGravity(const glm::vec3& gravity);
    glm::vec3 gravity() const;
    std::uint64_t stepCount() const;

    // --- Queries ------------------------------------------------------------------
    // Closest solid collider on a layer in `layerMask` hit within `maxDistance`;
    // triggers are never hit, nor the colliders of `passThrough`.
    std::optional<RayHit> rayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  std::uint32_t layerMask = kAllLayers, BodyId passThrough = {}) const;
    // Whether the hit rayCast would give with the same arguments is on a collider `side`
    // (given its user pointer) calls Blocks; false when it would give none or a Clears one.
    // Only colliders whose boxes the ray crosses are asked, and only those that can change
    // the answer are cast against. Empty when one asked is Unsure or a body's.
    std::optional<bool> rayBlocked(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   const std::function<RaySide(void* user)>& side,
                                   std::uint32_t layerMask = kAllLayers, BodyId passThrough = {}) const;

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ws
