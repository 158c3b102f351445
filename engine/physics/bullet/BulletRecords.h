#pragma once
// What the world keeps per body and collider, and how Bullet objects point back at it.
// Internal to engine/physics.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/bullet/BulletShape.h"

namespace ws::bullet {

// Stored in btCollisionObject::userIndex to say what its user pointer is.
enum OwnerKind : int { kNoOwner = 0, kBodyOwner = 1, kColliderOwner = 2, kTriggersOwner = 3 };

struct BodyRecord;

struct ColliderRecord {
    ColliderId id;
    const LayerMatrix* layers = nullptr;
    std::unique_ptr<BulletShape> shape;
    // Own collision object of a static collider or a static trigger; the colliders of a
    // body are children of one of its two compounds (solids, triggers) instead.
    std::unique_ptr<btCollisionObject> object;
    PhysicsPose pose;  // world pose when static, offset from the body when attached
    BodyRecord* body = nullptr;
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    float friction = 0.5f;
    float restitution = 0.0f;
    void* user = nullptr;

    // Solid colliders of a body live in its compound, not in objects of their own.
    bool compoundChild() const { return body != nullptr && !trigger; }
    // So do its triggers, in a compound of their own that moves with the body.
    bool triggerChild() const { return body != nullptr && trigger; }
};

struct BodyRecord {
    BodyId id;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderRecord*> colliders;  // attached ones, in attach order
    // The enabled triggers attached to it, as one object in the broadphase: the player's
    // detectors are boxed and paired once a step, not each on its own.
    std::unique_ptr<btCompoundShape> triggerCompound;
    std::unique_ptr<btCollisionObject> triggerObject;
    std::uint32_t triggerLayerBits = 0;
    float mass = 1.0f;
    float drag = 0.0f;
    bool kinematic = false;
    bool useGravity = true;
    glm::bvec3 freeze{false};
    glm::vec3 force{0.0f};
    PhysicsPose previous;
    PhysicsPose current;
    std::uint32_t layerBits = 0;  // layers of its enabled solid colliders
    // Continuous collision: a sphere of ccdRadius at the body's origin is swept when the
    // body moves more than ccdThreshold in a step.
    bool autoCcd = true;
    float ccdThreshold = 0.0f;
    float ccdRadius = 0.0f;
    // Bodies this one never touches (a ragdoll's limbs and the hull they hang in).
    std::vector<BodyRecord*> ignored;
    void* user = nullptr;
    // A kinematic body with nothing to collide with (no enabled solid collider, no
    // acting joint) is kept out of Bullet's world: carried ragdoll limbs would otherwise
    // be re-boxed and walked through the broadphase every step for nothing.
    bool live = false;     // set up; from here on its parking follows its state
    bool inWorld = false;  // in Bullet's world (else parked)
    // While parked, the velocity Bullet would have derived from the last step's move,
    // worked out only when asked: from where the body was to where it went, over kinDt.
    bool kinPending = false;
    btTransform kinFrom = btTransform::getIdentity();
    btTransform kinTo = btTransform::getIdentity();
    float kinDt = 0.0f;
};

// A joint between two bodies; its constraint is in Bullet's world only while one of the
// bodies is simulated, so joints between carried (kinematic) limbs cost nothing.
struct JointRecord {
    JointId id;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;
};

inline BodyRecord* bodyOf(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyOwner ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

inline ColliderRecord* colliderOf(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderOwner ? static_cast<ColliderRecord*>(o->getUserPointer()) : nullptr;
}

inline ColliderRecord* colliderOfShape(const btCollisionShape* s) {
    return static_cast<ColliderRecord*>(s->getUserPointer());
}

// The body whose triggers `o` holds.
inline BodyRecord* triggersOf(const btCollisionObject* o) {
    return o->getUserIndex() == kTriggersOwner ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

// The body an object moves with: the body itself, or the body its triggers are attached to.
inline BodyRecord* movingBody(const btCollisionObject* o) {
    if (BodyRecord* b = bodyOf(o)) return b;
    if (BodyRecord* b = triggersOf(o)) return b;
    if (ColliderRecord* c = colliderOf(o)) return c->body;
    return nullptr;
}

// The collider a contact or ray hit on `o` belongs to; `childIndex` picks the child of
// a body's compound.
inline ColliderRecord* colliderAt(const btCollisionObject* o, int childIndex) {
    if (ColliderRecord* c = colliderOf(o)) return c;
    const btCompoundShape* shape = nullptr;
    if (BodyRecord* b = bodyOf(o)) shape = b->compound.get();
    if (BodyRecord* b = triggersOf(o)) shape = b->triggerCompound.get();
    if (shape == nullptr) return nullptr;
    const btCompoundShape& compound = *shape;
    if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) {
        return compound.getNumChildShapes() == 1 ? colliderOfShape(compound.getChildShape(0)) : nullptr;
    }
    return colliderOfShape(compound.getChildShape(childIndex));
}

}  // namespace ws::bullet
