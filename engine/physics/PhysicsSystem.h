#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace ws {

class Collider;
class Engine;
class Joint;
class Object;
class RigidBody;

struct PhysicsRayHit {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;  // the collider's body, null for a static collider
    Object* object = nullptr;   // the collider's object
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

// The engine service that runs the physics world for the scene's RigidBody and
// Collider components. Each fixed step it pushes into the world the transforms that
// moved (kinematic bodies, static colliders, teleported dynamic bodies), steps once,
// writes dynamic bodies' poses back to their transforms, then delivers trigger enter
// and exit to both colliders' objects and to the objects of their bodies.
//
// A touch ended by disabling or removing a collider is delivered at once, while both
// objects are still there.
class PhysicsSystem : public EngineSystem {
public:
    // Adds the system to the engine as a service and a frame-loop system.
    static PhysicsSystem& install(Engine& engine);
    // The installed system, installing one when there is none.
    static PhysicsSystem& of(Engine& engine);

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    // Closest solid collider hit; triggers are never hit, nor the colliders of `passThrough`.
    std::optional<PhysicsRayHit> rayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                         std::uint32_t layerMask = kAllLayers,
                                         const RigidBody* passThrough = nullptr) const;
    // Whether rayCast's hit with the same arguments is on a collider `side` calls Blocks,
    // casting only against the colliders that can change that (PhysicsWorld::rayBlocked).
    std::optional<bool> rayBlocked(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   const std::function<RaySide(const Collider&)>& side,
                                   std::uint32_t layerMask = kAllLayers, const RigidBody* passThrough = nullptr) const;
    void ignoreLayerCollision(int a, int b, bool ignore = true) { world_.ignoreLayerCollision(a, b, ignore); }
    bool layersCollide(int a, int b) const { return world_.layersCollide(a, b); }

    void physicsStep(Engine& engine, float dt) override;

private:
    friend class RigidBody;
    friend class Collider;
    friend class Joint;
    void jointEnabled(Joint& joint);
    void jointDisabled(Joint& joint);
    void makeJoints();
    void bodyEnabled(RigidBody& body);
    void bodyDisabled(RigidBody& body);
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void colliderMoved(Collider& collider);
    void colliderShapeChanged(Collider& collider);
    void colliderTriggerChanged(Collider& collider);

    // The collider's pose in the world (static) or relative to its body.
    PhysicsPose placement(const Collider& collider, const RigidBody* body) const;
    RigidBody* ownerOf(const Collider& collider, const RigidBody* leaving = nullptr) const;
    void rehome(Collider& collider, const RigidBody* leaving = nullptr);
    void pushTransforms();
    void writeBack();
    void deliverEvents();

    PhysicsWorld world_;
    std::vector<RigidBody*> bodies_;     // in the world, in order of enabling
    std::vector<Collider*> colliders_;   // in the world, in order of enabling
    std::vector<Joint*> joints_;         // enabled, in order of enabling
    bool jointsPending_ = false;         // some enabled joint has no world joint yet
    bool delivering_ = false;
};

}  // namespace ws
