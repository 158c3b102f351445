/*
 * Simulates rigid bodies, colliders and joints on a Bullet dynamics world and answers ray queries
 * against it. The public methods at the end check input, resolve a handle to its record in a slot
 * map and mostly forward to Impl, which keeps records and Bullet objects in agreement. Solid
 * colliders of a body become children of its compound shape and its triggers children of a second
 * compound; colliders without a body are objects of their own. A step applies drag and forces,
 * runs Bullet, corrects fast bodies, then turns contacts into trigger events that wait until
 * taken. Changing what a collider is follows one order: withdraw, change, place, since both ends
 * read the record's state.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <limits>
#include <string>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/SlotMap.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletFilter.h"
#include "engine/physics/bullet/LazyEdgeHeightfield.h"
#include "engine/physics/bullet/ContinuousCollision.h"
#include "engine/physics/bullet/BulletRecords.h"
#include "engine/physics/bullet/BulletShape.h"

namespace ws {

using bullet::BodyRecord;
using bullet::ColliderRecord;
using bullet::JointRecord;
using bullet::toBt;
using bullet::toGlm;
using bullet::toPose;

namespace {

// Bullet reads a mass of 0 as immovable, so the mass of a dynamic body is raised to at least this.
constexpr float kMinMass = 1e-6f;
// What Bullet may be given: nothing non-finite, nothing past the world's bounds (a body
// at 1e308 or a velocity of 1e30 corrupts its broadphase). One comparison chain per
// setter; NaN fails every comparison.
constexpr float kMaxPosition = 1e7f;
// Limits each component of linear and angular velocity, and of gravity as well.
constexpr float kMaxVelocity = 1e6f;
// Limits each component of the force given in one addForce call.
constexpr float kMaxForce = 1e12f;
constexpr int kJointIterations = 40;

// Tests each component by itself, so the allowed region is a box, not a ball: with a limit of 1e7,
// (9e6, 9e6, 9e6) passes although its length is about 1.56e7. A NaN component gives false.
bool within(const glm::vec3& v, float limit) {
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}
// A rotation Bullet can normalise: finite and not near zero (a zero quaternion divides by zero).
bool usablePose(const PhysicsPose& p) {
    const glm::quat& q = p.rotation;
    // Squared length, so quaternions from 0.001 to 1000 long are accepted and need not be unit.
    // NaN or an overflow to infinity fails the range test below.
    const float length2 = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    return within(p.position, kMaxPosition) && length2 > 1e-6f && length2 < 1e6f;
}
// Every bit set, used as both group and mask, so Bullet's group numbers tell no two objects apart;
// layer tests read the records' own layers instead.
constexpr int kAllGroups = -1;

// Mixes positions linearly and rotations by a normalised linear blend. Moving from x = 0 to x = 8
// with t = 0.25 gives x = 2; t outside 0..1 is clamped, so the result never runs past either pose.
PhysicsPose blend(const PhysicsPose& a, const PhysicsPose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::quat to = b.rotation;
    // q and -q are the same rotation; without the flip, a pair with a negative dot product would
    // blend the long way round.
    if (glm::dot(a.rotation, to) < 0.0f) to = -to;
    glm::quat q = a.rotation * (1.0f - t) + to * t;
    const float len = glm::length(q);
    // After the flip, two unit rotations blend to a length of at least about 0.707 (t = 0.5, half
    // a turn apart), so the fallback matters only for degenerate input.
    q = len > 0.0f ? q / len : b.rotation;
    return PhysicsPose{a.position + (b.position - a.position) * t, q};
}

// The result can be used as the shift count in 1u << layer without a further check.
int sanitizedLayer(int layer) {
    if (LayerMatrix::validLayer(layer)) return layer;
    Log::error("physics: layer " + std::to_string(layer) + " is outside 0..31, using 0");
    return 0;
}

// Closest solid hit on the given layers; triggers are skipped before any narrowphase.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    // A null `through` exempts no body, because the test in needsCollision then holds for every
    // body.
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask, const BodyRecord* through)
        : ClosestRayResultCallback(from, to), mask(layerMask), passThrough(through) {}

    // For a body this is only a coarse test on the union of its children's layers. With children
    // on layers 2 and 5 the bits are 4 | 32 = 36, so a mask of 32 lets the body through even if
    // the ray first meets the layer 2 child; addSingleResult then turns that child down.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (const BodyRecord* b = bullet::bodyOf(o)) return b != passThrough && (b->layerBits & mask) != 0;
        const ColliderRecord* c = bullet::colliderOf(o);
        if (c == nullptr || c->trigger || ((1u << c->layer) & mask) == 0) return false;
        // A ray high over the ground skips the terrain's cell walk (it would find nothing).
        if (o->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
            // The heightfield is asked in its own space, so both ray ends are carried there. The
            // cast below relies on every terrain shape in this world being a LazyEdgeHeightfield.
            const btTransform toLocal = o->getWorldTransform().inverse();
            const auto* field = static_cast<const bullet::LazyEdgeHeightfield*>(o->getCollisionShape());
            if (field->rayPassesAbove(toLocal * m_rayFromWorld, toLocal * m_rayToWorld)) return false;
        }
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A body can mix layers: check the child that was hit.
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = bullet::colliderAt(r.m_collisionObject, child);
        // Returning the fraction reached so far, without recording the hit, leaves the ray at its
        // present length, so a wanted child behind the unwanted one can still be found.
        if (c == nullptr || ((1u << c->layer) & mask) == 0) return m_closestHitFraction;
        // Stored together with the base class's hit data, so the collider always belongs to the
        // fraction, point and normal kept there.
        hitCollider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    // Bit n set means layer n can be hit: layers 0 and 3 together make a mask of 9.
    std::uint32_t mask;
    const BodyRecord* passThrough;
    // Null until a hit on a wanted layer has been accepted.
    ColliderRecord* hitCollider = nullptr;
};

}  // namespace

// Holds the records and the Bullet objects built from them. Records refer to each other by raw
// pointer (collider to body, joint to bodies, ignore lists) and Bullet's user pointers lead to
// them too, so a record must stay at one address for its whole life and be unlinked everywhere
// before it is taken out of its slot map.
class PhysicsWorld::Impl {
public:
    // The pair filter is set while the world is still empty, so every pair ever formed has been
    // through it.
    Impl() {
        bullet::installGlobalCallbacks();
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        // Moved boxes meet the tree in one walk of the moving set per step, not one walk of
        // both trees for each of the player's colliders (the pairs found are the same).
        broadphase.m_deferedcollide = true;
        // Statics are re-boxed when they move; only moving things are re-boxed each step.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(toBt(gravity));
    }

    // Everything leaves Bullet's world while the records still exist. Constraints go first because
    // they refer to two bodies; colliders go before bodies because withdrawing an attached trigger
    // rebuilds its body's trigger compound.
    ~Impl() {
        joints.forEach([&](JointRecord& j) {
            if (j.inWorld) world.removeConstraint(j.constraint.get());
        });
        colliders.forEach([&](ColliderRecord& c) { withdraw(c); });
        bodies.forEach([&](BodyRecord& b) {
            // Still needed after the colliders were withdrawn: each withdrawal leaves out only its
            // own collider. With triggers A and B, withdrawing A keeps B, then withdrawing B puts
            // A back, so the compound is still in the world here.
            withdrawTriggers(b);
            if (b.inWorld) world.removeRigidBody(b.rigid.get());
        });
    }

    // --- Bodies -------------------------------------------------------------------

    void addBodyToWorld(BodyRecord& b) {
        // The body must not be in the world yet; updateParking, the only caller, checks that.
        btRigidBody& r = *b.rigid;
        world.addRigidBody(&r, kAllGroups, kAllGroups);
        b.inWorld = true;
        // Adding sets the world's gravity, so the body's own choice comes after.
        if (b.useGravity && !b.kinematic) {
            r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(toBt(gravity));
        } else {
            // The flag keeps Bullet's world from giving its gravity back to this body when the
            // body is added or the world's gravity changes.
            r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(btVector3(0, 0, 0));
        }
        // Bodies driven by velocity every step must never fall asleep.
        r.forceActivationState(DISABLE_DEACTIVATION);
    }

    // Recomputes everything that follows from mass, kinematic state or the compound's children, so
    // it has to run after a change to any of them.
    void applyMass(BodyRecord& b) {
        btRigidBody& r = *b.rigid;
        if (b.kinematic) {
            r.setMassProps(0, btVector3(0, 0, 0));
        } else {
            // createBody stores the mass as given, so the floor is applied here as well as in
            // setMass.
            const float m = std::max(b.mass, kMinMass);
            btVector3 inertia(0, 0, 0);
            if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
            // Bullet takes zero inertia to mean a body that cannot turn, which is what a body
            // without solid children would get. For a solid ball 2/5 m r squared with r = 0.5 is
            // 0.1 m, so a 2 kg body gets 0.2 on each axis.
            if (inertia.isZero()) inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);  // a 0.5 m ball
            r.setMassProps(m, inertia);
        }
        // Zero mass marks a body static; a kinematic one must stay in the moving set.
        int flags = (r.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        r.setCollisionFlags(flags);
        // The world-space tensor is derived from the local inertia and the rotation, so it is
        // stale once setMassProps has run.
        r.updateInertiaTensor();
        // Bullet keeps gravity as a force, acceleration times mass, so it must be set again after
        // a mass change: at 9.81, going from 1 kg to 2 kg has to raise the force from 9.81 to
        // 19.62.
        r.setGravity(b.useGravity && !b.kinematic ? toBt(gravity) : btVector3(0, 0, 0));
    }

    // A parked body's velocity may still be pending; it is written to Bullet first, or settling it
    // later would overwrite the masked spin set here.
    void applyFreeze(BodyRecord& b) {
        settleKinematicVelocity(b);
        btRigidBody& r = *b.rigid;
        r.setAngularFactor(btVector3(b.freeze.x ? 0 : 1, b.freeze.y ? 0 : 1, b.freeze.z ? 0 : 1));
        // Spin the body already has about a newly frozen axis is dropped at once: (1, 2, 3) with y
        // frozen becomes (1, 0, 3).
        r.setAngularVelocity(r.getAngularVelocity() * r.getAngularFactor());
    }

    // Puts the body's enabled solid colliders into its compound and refreshes what
    // depends on them.
    void rebuildCompound(BodyRecord& b) {
        // The compound is emptied and refilled rather than edited. Children are removed from the
        // end, so no other child has to change its index on the way.
        btCompoundShape& compound = *b.compound;
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        std::uint32_t bits = 0;
        // The largest float doubles as the mark for "no solid child", tested below.
        float thinnest = std::numeric_limits<float>::max();
        for (ColliderRecord* c : b.colliders) {
            if (!c->enabled || c->trigger) continue;
            compound.addChildShape(toBt(c->pose), c->shape->shape());
            bits |= 1u << c->layer;
            thinnest = std::min(thinnest, c->shape->minHalfExtent());
        }
        compound.recalculateLocalAabb();  // adding only ever grows it
        b.layerBits = bits;
        // Inertia comes from the children, so this must follow the refill.
        applyMass(b);
        if (b.autoCcd) {
            // Moving more than half the thinnest part in a step could pass through things;
            // the swept sphere stays inside the body so resting contacts never reach it.
            const bool any = thinnest < std::numeric_limits<float>::max();
            // With a thinnest half extent of 0.1 the sweep starts above 0.1 of motion per step and
            // uses a sphere of radius 0.09. A body without solid children gets 0 for both.
            b.ccdThreshold = any ? thinnest : 0.0f;
            b.ccdRadius = any ? 0.9f * thinnest : 0.0f;
        }
        // Without a broadphase handle the body is not in the world and has no box to refresh.
        if (b.rigid->getBroadphaseHandle() != nullptr) world.updateSingleAabb(b.rigid.get());
        // A kinematic body may just have gained its first solid child or lost its last one, which
        // decides whether it belongs in the world.
        updateParking(b);
    }

    // A dynamic body always belongs in the world. A kinematic one does only with a solid child or
    // an active joint; otherwise it can touch and pull nothing and is parked. Its triggers do not
    // count, since they live in an object of their own.
    bool wantsWorld(const BodyRecord& b) const {
        if (!b.kinematic || b.compound->getNumChildShapes() > 0) return true;
        bool joined = false;
        // Only joints marked inWorld hold a body here, so that mark, or the joint's record, has to
        // be brought up to date before updateParking is called.
        joints.forEach([&](const JointRecord& j) { joined = joined || (j.inWorld && (j.a == &b || j.b == &b)); });
        return joined;
    }

    // The velocity a parked kinematic body's last step implied, as Bullet works it out.
    static void kinematicVelocity(const BodyRecord& b, btVector3& linear, btVector3& angular) {
        // For example, from x = 1.0 to x = 1.1 with kinDt = 0.02 gives 5 units per second.
        btTransformUtil::calculateVelocity(b.kinFrom, b.kinTo, b.kinDt, linear, angular);
    }

    // Turns the pending motion of a parked body into stored velocities, after which readers take
    // them from the rigid body. Without a pending step it does nothing, so it can be called
    // freely.
    void settleKinematicVelocity(BodyRecord& b) {
        if (!b.kinPending) return;
        btVector3 linear, angular;
        kinematicVelocity(b, linear, angular);
        btRigidBody& r = *b.rigid;
        r.setLinearVelocity(linear);
        r.setAngularVelocity(angular);
        // The interpolation velocities are set to match, as Bullet does when it steps a kinematic
        // body itself.
        r.setInterpolationLinearVelocity(linear);
        r.setInterpolationAngularVelocity(angular);
        b.kinPending = false;
    }

    // Puts the body into Bullet's world or takes it out, as its state now asks.
    void updateParking(BodyRecord& b) {
        // createBody is still filling the record while `live` is false; rebuildCompound calls this
        // during that time and must not put a half-built body into the world.
        if (!b.live) return;
        const bool want = wantsWorld(b);
        // Already where it should be, which makes this method cheap to call after any change that
        // might matter.
        if (want == b.inWorld) return;
        if (want) {
            // Done before adding, so the body enters with the velocity of its last parked step and
            // no longer counts as pending.
            settleKinematicVelocity(b);
            addBodyToWorld(b);
        } else {
            world.removeRigidBody(b.rigid.get());
            b.inWorld = false;
        }
    }

    // What Bullet's step does to a kinematic body, for one that is parked.
    void stepParked(BodyRecord& b, float dt) {
        // The velocity is not worked out here, only the two poses and the time are noted;
        // velocity() and angularVelocity() compute it when asked.
        btRigidBody& r = *b.rigid;
        b.kinFrom = r.getInterpolationWorldTransform();
        b.kinTo = r.getWorldTransform();
        b.kinDt = dt;
        b.kinPending = true;
        // Makes this pose the start of the next step. A body moved from 0 to 1 and then left alone
        // has from = to = 1 one step later, so its velocity falls to zero.
        r.setInterpolationWorldTransform(b.kinTo);
    }

    // Once per kind of value a world: a bad value each frame must not flood the log.
    std::set<std::string> refused;
    // The text is the key, so callers passing the same words share one log line: setPose and
    // teleport both report "a body pose". It returns nothing, which lets setters write return
    // refuse(...).
    void refuse(const char* what) {
        if (refused.insert(what).second) {
            Log::error(std::string("physics: ignoring ") + what + " that is not finite or is beyond the world");
        }
    }

    // Always yields a body: an unusable pose is replaced by the origin without rotation instead of
    // failing.
    BodyId createBody(const BodyDesc& given) {
        BodyDesc desc = given;
        if (!usablePose(desc.pose)) {
            refuse("a body pose");
            desc.pose = PhysicsPose{};
        }
        auto [id, b] = bodies.emplace();
        b->id = id;
        b->mass = desc.mass;
        // With 0 as the first argument, std::max also turns a NaN drag into 0.
        b->drag = std::max(0.0f, desc.drag);
        b->kinematic = desc.kinematic;
        b->useGravity = desc.useGravity;
        b->freeze = desc.freezeRotation;
        b->user = desc.user;
        // Equal poses keep interpolatedPose from gliding in from the origin before the first step.
        b->previous = b->current = desc.pose;
        // The compound lives as long as the body, even with no children, so the rigid body never
        // needs a new shape pointer.
        b->compound = std::make_unique<btCompoundShape>(true, 0);
        // Built with mass 0; rebuildCompound below reaches applyMass, which sets the real mass and
        // inertia.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->compound.get(), btVector3(0, 0, 0));
        info.m_startWorldTransform = toBt(desc.pose);
        b->rigid = std::make_unique<btRigidBody>(info);
        b->rigid->setUserPointer(b);
        // The index tells what kind of record the user pointer leads to, so the untyped pointer
        // can be read back as the right type.
        b->rigid->setUserIndex(bullet::kBodyOwner);
        b->rigid->setDamping(0, 0);  // drag is ours, applied in step()
        rebuildCompound(*b);
        applyFreeze(*b);
        // From here the body may enter the world. Mass, layers, sweep settings and frozen axes are
        // all set by now, so it is added once and complete.
        b->live = true;
        updateParking(*b);
        return id;
    }

    // The body's colliders outlive it: they stay where they stand as colliders without a body. Its
    // joints are destroyed with it.
    void destroyBody(BodyId id) {
        BodyRecord* b = bodies.get(id);
        if (b == nullptr) return;
        const btTransform bodyWorld = b->rigid->getWorldTransform();
        // A copy, so the list does not depend on the body's record, which is gone when the
        // colliders are placed again at the end.
        std::vector<ColliderRecord*> orphans = b->colliders;
        for (ColliderRecord* c : orphans) {
            // Must come before the body link is cleared, since withdraw needs it to find the
            // trigger compound.
            withdraw(*c);
            c->body = nullptr;
            // The pose changes meaning from relative to the body to world space: with an unrotated
            // body at x = 10, an offset of x = 2 becomes x = 12.
            c->pose = toPose(bodyWorld * toBt(c->pose));
        }
        // Ignore lists are kept on both sides, so the partners are exactly the bodies still
        // holding a pointer to this one.
        for (BodyRecord* other : b->ignored) std::erase(other->ignored, b);
        // Ids are gathered first because destroyJoint removes entries from the map being walked.
        std::vector<JointId> gone;
        joints.forEach([&](JointRecord& j) {
            if (j.a == b || j.b == b) gone.push_back(j.id);
        });
        for (JointId j : gone) destroyJoint(j);
        // The trigger compound can still be in the world, as each withdraw above left out a single
        // trigger.
        withdrawTriggers(*b);
        if (b->inWorld) world.removeRigidBody(b->rigid.get());
        bodies.take(id);
        // Only now, with no body to belong to, does each enabled collider get a world object of
        // its own.
        for (ColliderRecord* c : orphans) place(*c);
    }

    // Bullet sorts a body into its lists when it is added, by its flags at that moment, so the
    // body is taken out, changed and added again.
    void setKinematic(BodyRecord& b, bool kinematic) {
        if (b.kinematic == kinematic) return;
        btRigidBody& r = *b.rigid;
        if (b.inWorld) world.removeRigidBody(&r);
        b.inWorld = false;
        // A motion noted before the switch must not turn into velocity afterwards; both velocities
        // are zeroed below.
        b.kinPending = false;
        b.kinematic = kinematic;
        applyMass(b);
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        // No velocity implied by a pose from before the switch.
        r.setInterpolationWorldTransform(r.getWorldTransform());
        updateParking(b);
        // The switch can make a joint useless (both ends now kinematic) or useful again, so every
        // joint of this body is checked.
        joints.forEach([&](JointRecord& j) {
            if (j.a == &b || j.b == &b) syncJoint(j);
        });
    }

    // --- Joints -------------------------------------------------------------------

    void syncJoint(JointRecord& j) {
        // A constraint between two kinematic bodies could move neither, so it is kept out of the
        // world until one of them is dynamic.
        const bool active = !(j.a->kinematic && j.b->kinematic);
        if (active == j.inWorld) return;
        // Set before updateParking, because wantsWorld reads this mark to decide whether the joint
        // holds a shapeless kinematic body in the world.
        j.inWorld = active;
        if (active) {
            // Both bodies enter before the constraint that refers to them; on the way out the
            // order is reversed.
            updateParking(*j.a);
            updateParking(*j.b);
            world.addConstraint(j.constraint.get(), true);  // joined bodies never touch
        } else {
            world.removeConstraint(j.constraint.get());
            updateParking(*j.a);
            updateParking(*j.b);
        }
    }

    // Joins two bodies as they stand now: the anchor and axis are in world space and the present
    // poses become the rest pose. On bad input it logs, creates nothing and returns an invalid id.
    JointId createJoint(const JointDesc& d) {
        BodyRecord* a = bodies.get(d.a);
        BodyRecord* b = bodies.get(d.b);
        if (a == nullptr || b == nullptr || a == b) {
            Log::error("physics: a joint needs two different bodies in the world");
            return {};
        }
        const float axisLength = glm::length(d.axis);
        // Written as negated comparisons so that NaN is refused too. The axis need not be unit
        // length, as it is divided by its length below.
        if (!within(d.anchor, kMaxPosition) || !(axisLength > 1e-6f && axisLength < 1e6f) ||
            !(std::fabs(d.swingLimit) < 1e6f) || !(std::fabs(d.twistLimit) < 1e6f)) {
            refuse("a joint");
            return {};
        }
        // The joint's frame at the anchor, x along the twist axis (Bullet's cone-twist axis).
        const btVector3 axis = toBt(d.axis / axisLength);
        const btTransform frame(shortestArcQuat(btVector3(1, 0, 0), axis), toBt(d.anchor));
        btRigidBody& ra = *a->rigid;
        btRigidBody& rb = *b->rigid;
        // The same world frame seen from each body. With the anchor at x = 5 and unrotated bodies
        // at x = 4 and x = 7, the two origins are +1 and -2.
        const btTransform inA = ra.getWorldTransform().inverse() * frame;
        const btTransform inB = rb.getWorldTransform().inverse() * frame;
        auto [id, j] = joints.emplace();
        j->id = id;
        j->a = a;
        j->b = b;
        if (d.kind == JointKind::Ball) {
            j->constraint = std::make_unique<btPoint2PointConstraint>(ra, rb, inA.getOrigin(), inB.getOrigin());
        } else {
            auto cone = std::make_unique<btConeTwistConstraint>(ra, rb, inA, inB);
            // Past about 175 degrees the cone folds over on itself.
            const auto radians = [](float deg) { return glm::radians(std::clamp(deg, 0.0f, 175.0f)); };
            // One limit for both swing directions gives a round cone. Limits are clamped, so -10
            // degrees becomes 0 and 200 becomes 175.
            cone->setLimit(radians(d.swingLimit), radians(d.swingLimit), radians(d.twistLimit));
            j->constraint = std::move(cone);
        }
        // A limb chain sags and stretches with the world's few iterations; only joints
        // pay for more (contacts keep theirs).
        j->constraint->setOverrideNumSolverIterations(kJointIterations);
        // Enters the world only if one end is dynamic; otherwise the joint waits for setKinematic
        // to call syncJoint.
        syncJoint(*j);
        return id;
    }

    void destroyJoint(JointId id) {
        JointRecord* j = joints.get(id);
        if (j == nullptr) return;
        // The body pointers are copied because the joint's record is gone by the time they are
        // needed.
        BodyRecord* a = j->a;
        BodyRecord* b = j->b;
        const bool acted = j->inWorld;
        if (acted) world.removeConstraint(j->constraint.get());
        // Taken out before the parking checks, or wantsWorld would still count this joint.
        joints.take(id);
        // A joint that was not in the world held no body there, so nothing has to be checked.
        if (acted) {
            updateParking(*a);
            updateParking(*b);
        }
    }

    // Moves the body without implying any motion: both Bullet transforms and both interpolation
    // poses jump together. The velocity it has is left as it is.
    void teleport(BodyRecord& b, const PhysicsPose& pose) {
        btRigidBody& r = *b.rigid;
        const btTransform t = toBt(pose);
        r.setWorldTransform(t);
        r.setInterpolationWorldTransform(t);
        b.previous = b.current = pose;
        // Refreshes the box at once, so a ray cast before the next step finds the body at its new
        // place.
        if (b.inWorld) world.updateSingleAabb(&r);
        syncAttachedTriggers(b);
    }

    // For a dynamic body this is a teleport. A kinematic one keeps its previous and current poses
    // until step() advances them, so interpolatedPose glides to the new pose and its triggers
    // follow at the next step.
    void setPose(BodyRecord& b, const PhysicsPose& pose) {
        if (!b.kinematic) {
            teleport(b, pose);
            return;
        }
        // Bullet derives the kinematic velocity from here at the next step.
        b.rigid->setWorldTransform(toBt(pose));
        if (b.inWorld) world.updateSingleAabb(b.rigid.get());
    }

    // Sets only the transform; the box is refreshed by the next step, since the object is never
    // put to sleep.
    void syncAttachedTriggers(BodyRecord& b) {
        // Each trigger is a child at its offset: the compound stands where the body does.
        if (b.triggerObject && b.triggerObject->getBroadphaseHandle() != nullptr) {
            b.triggerObject->setWorldTransform(b.rigid->getWorldTransform());
        }
    }

    // Puts the body's enabled triggers (but `leaving`) into its trigger compound, and the
    // compound into the world while it holds any.
    void rebuildTriggers(BodyRecord& b, const ColliderRecord* leaving = nullptr) {
        // Made on first need and then kept, since triggerObject holds a pointer to it.
        if (!b.triggerCompound) b.triggerCompound = std::make_unique<btCompoundShape>(true, 0);
        btCompoundShape& compound = *b.triggerCompound;
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        std::uint32_t bits = 0;
        for (ColliderRecord* c : b.colliders) {
            // While withdraw runs, the leaving collider is still listed and enabled, so it has to
            // be skipped by name.
            if (c == leaving || !c->enabled || !c->trigger) continue;
            compound.addChildShape(toBt(c->pose), c->shape->shape());
            bits |= 1u << c->layer;
        }
        compound.recalculateLocalAabb();
        b.triggerLayerBits = bits;
        if (compound.getNumChildShapes() == 0) {
            withdrawTriggers(b);
            return;
        }
        if (!b.triggerObject) {
            b.triggerObject = std::make_unique<btCollisionObject>();
            b.triggerObject->setCollisionShape(&compound);
            // The pointer leads to the body, not to one trigger, as a single object stands for all
            // of them; the index keeps it apart from the rigid body, whose pointer is the same.
            b.triggerObject->setUserPointer(&b);
            b.triggerObject->setUserIndex(bullet::kTriggersOwner);
            // Kinematic because the code moves it, without response because contacts should be
            // found but push nothing. scanTriggers picks out its manifolds by that second flag.
            b.triggerObject->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        btCollisionObject& o = *b.triggerObject;
        o.setWorldTransform(b.rigid->getWorldTransform());
        if (o.getBroadphaseHandle() == nullptr) {
            world.addCollisionObject(&o, kAllGroups, kAllGroups);
            o.forceActivationState(DISABLE_DEACTIVATION);  // moves every step
        } else {
            // Already in the world, but its children have changed and its old box may no longer
            // fit.
            world.updateSingleAabb(&o);
        }
    }

    // Does nothing when the object is not in the world, and keeps the object for the next time a
    // trigger is enabled.
    void withdrawTriggers(BodyRecord& b) {
        if (b.triggerObject && b.triggerObject->getBroadphaseHandle() != nullptr) {
            world.removeCollisionObject(b.triggerObject.get());
        }
    }

    // --- Colliders ----------------------------------------------------------------

    // Takes the collider's own object out of the world, or a trigger out of its body's
    // compound (solid children are left to rebuildCompound).
    void withdraw(ColliderRecord& c) {
        // Makes rayBlocked gather its statics again. A body's solid child is counted too, which
        // costs one extra gathering and never leaves a stale list.
        if (!c.trigger) ++staticChanges;
        if (c.object && c.object->getBroadphaseHandle() != nullptr) world.removeCollisionObject(c.object.get());
        // Passes itself as the one leaving, because its record still says enabled and attached.
        if (c.triggerChild()) rebuildTriggers(*c.body, &c);
    }

    // Puts a static collider or a trigger into the world as its state says.
    void place(ColliderRecord& c) {
        if (!c.trigger) ++staticChanges;
        // Solid children of a body are not placed here: callers follow up with rebuildCompound.
        if (!c.enabled || c.compoundChild()) return;
        if (c.triggerChild()) {
            rebuildTriggers(*c.body);
            return;
        }
        // Created once and kept while the collider is disabled, so enabling it again only has to
        // add it.
        if (!c.object) {
            c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(c.shape->shape());
            c.object->setUserPointer(&c);
            c.object->setUserIndex(bullet::kColliderOwner);
        }
        btCollisionObject& o = *c.object;
        // Triggers never push; solids get per-collider materials and edge smoothing.
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                       : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK));
        // The shape's own offset is applied inside the collider's pose; setColliderPose must
        // combine them in the same order.
        o.setWorldTransform(toBt(c.pose) * c.shape->offset());
        o.setFriction(c.friction);
        o.setRestitution(c.restitution);
        world.addCollisionObject(&o, kAllGroups, kAllGroups);
        // Statics sleep so they are never re-boxed or paired among themselves.
        o.forceActivationState(ISLAND_SLEEPING);
        // Statics join the broadphase tree one by one, which leaves it lopsided; rebuild it
        // once they have settled into the static set (two steps) and stopped coming.
        optimizeAt = steps + 3;
    }

    // An unusable pose becomes the origin, but a shape that cannot be built fails the whole call
    // with an invalid id.
    ColliderId createCollider(const ColliderDesc& given) {
        ColliderDesc desc = given;
        if (!usablePose(desc.pose)) {
            refuse("a collider pose");
            desc.pose = PhysicsPose{};
        }
        std::string error;
        std::unique_ptr<bullet::BulletShape> shape = bullet::BulletShape::build(desc.shape, error);
        if (!shape) {
            Log::error("physics: cannot create collider: " + error);
            return {};
        }
        // The slot is taken only after the shape was built, so a failure leaves no half-filled
        // record.
        auto [id, c] = colliders.emplace();
        c->id = id;
        c->layers = &layers;
        c->shape = std::move(shape);
        // Leads from the Bullet shape back to its collider, and has to be set again whenever the
        // shape is replaced, as setColliderShape does.
        c->shape->shape()->setUserPointer(c);
        c->pose = desc.pose;
        c->layer = sanitizedLayer(desc.layer);
        c->trigger = desc.isTrigger;
        c->enabled = desc.enabled;
        c->friction = desc.friction;
        c->restitution = desc.restitution;
        c->user = desc.user;
        // An invalid or outdated body handle gives null, and the collider then stands on its own
        // with its pose read as world space.
        BodyRecord* b = bodies.get(desc.body);
        if (b != nullptr && c->shape->concave()) {
            Log::warning("physics: mesh and heightfield colliders are static; this one stays where it is");
            // Without the body its offset would be read as a world pose, so it is converted to
            // where the body puts it now.
            c->pose = toPose(b->rigid->getWorldTransform() * toBt(desc.pose));
            b = nullptr;
        }
        c->body = b;
        if (b != nullptr) {
            // Listed before the rebuild, which walks this list to find the children.
            b->colliders.push_back(c);
            if (c->compoundChild()) rebuildCompound(*b);
        }
        place(*c);
        return id;
    }

    // Unlinks both sides. What kind of child it was is asked first, since the answer depends on
    // the body link; the rebuilds come last, when the list no longer holds it.
    void detachFromBody(ColliderRecord& c) {
        BodyRecord* b = c.body;
        if (b == nullptr) return;
        const bool wasChild = c.compoundChild();
        const bool wasTrigger = c.triggerChild();
        b->colliders.erase(std::find(b->colliders.begin(), b->colliders.end(), &c));
        c.body = nullptr;
        if (wasChild) rebuildCompound(*b);
        if (wasTrigger) rebuildTriggers(*b);
    }

    // The record goes last, once no touch, world object, compound or body list refers to it.
    void destroyCollider(ColliderId id) {
        ColliderRecord* c = colliders.get(id);
        if (c == nullptr) return;
        // Queues the exits now, while the record exists. A disabled collider had its touches ended
        // when it was disabled.
        if (c->enabled) tracker.endTouches(id, events);
        withdraw(*c);
        detachFromBody(*c);
        colliders.take(id);
    }

    // Moves the collider to another body, or to none when the handle finds no body; then `offset`
    // is its world pose. Its touches are not ended here, so any change shows at the next step's
    // scan.
    void attachCollider(ColliderRecord& c, BodyId bodyId, const PhysicsPose& offset) {
        BodyRecord* b = bodies.get(bodyId);
        withdraw(c);
        detachFromBody(c);
        c.pose = offset;
        if (b != nullptr && c.shape->concave()) {
            Log::warning("physics: mesh and heightfield colliders are static; this one stays where it is");
            c.pose = toPose(b->rigid->getWorldTransform() * toBt(offset));
            b = nullptr;
        }
        c.body = b;
        if (b != nullptr) {
            b->colliders.push_back(&c);
            if (c.compoundChild()) rebuildCompound(*b);
        }
        place(c);
    }

    // The pose is relative to the body for an attached collider and in world space otherwise.
    void setColliderPose(ColliderRecord& c, const PhysicsPose& pose) {
        c.pose = pose;
        if (c.compoundChild()) {
            // Moving a solid child changes the body's inertia, so a full rebuild is needed rather
            // than a moved child.
            rebuildCompound(*c.body);
            return;
        }
        if (c.triggerChild()) {
            // Moved in place: the compound's other triggers keep their contacts.
            btCompoundShape* compound = c.body->triggerCompound.get();
            for (int i = 0; compound != nullptr && i < compound->getNumChildShapes(); ++i) {
                // Children are matched by shape pointer, since each collider has a shape of its
                // own.
                if (compound->getChildShape(i) != c.shape->shape()) continue;
                compound->updateChildTransform(i, toBt(pose), true);
                if (c.body->triggerObject->getBroadphaseHandle() != nullptr) {
                    world.updateSingleAabb(c.body->triggerObject.get());
                }
            }
            return;
        }
        // Disabled, so there is nothing to move in the world; place() reads the stored pose when
        // it is enabled.
        if (!c.object || c.object->getBroadphaseHandle() == nullptr) return;
        if (!c.trigger) ++staticChanges;
        c.object->setWorldTransform(toBt(pose) * c.shape->offset());
        world.updateSingleAabb(c.object.get());
    }

    // withdraw runs while the old state still holds, then the flag changes, then place acts on the
    // new state. Solid children are handled by the rebuild at the end, for enabling and disabling
    // alike.
    void setColliderEnabled(ColliderRecord& c, bool enabled) {
        if (c.enabled == enabled) return;
        if (!enabled) tracker.endTouches(c.id, events);
        withdraw(c);
        c.enabled = enabled;
        place(c);
        if (c.compoundChild()) rebuildCompound(*c.body);
    }

    // Swaps what the collider is, keeping who it is: its id, touches and place.
    template <class Change>
    void reshape(ColliderRecord& c, Change change) {
        // The body is kept aside because the collider may lose its link to it below.
        BodyRecord* b = c.body;
        const bool wasChild = c.compoundChild();
        withdraw(c);
        change();
        // A solid child that became a trigger has to leave the solid compound as well; place()
        // then adds it to the trigger compound.
        if (wasChild && !c.compoundChild()) rebuildCompound(*b);
        if (b != nullptr && c.shape->concave()) {
            Log::warning("physics: mesh and heightfield colliders are static; this one stays where it is");
            detachFromBody(c);
            // Still the offset from before the detachment, turned into the world pose it had on
            // the body.
            c.pose = toPose(b->rigid->getWorldTransform() * toBt(c.pose));
        }
        place(c);
        // Covers both a trigger that became solid and a solid child with a new shape.
        if (c.compoundChild()) rebuildCompound(*c.body);
    }

    bool setColliderShape(ColliderRecord& c, const ColliderShape& desc) {
        std::string error;
        std::unique_ptr<bullet::BulletShape> shape = bullet::BulletShape::build(desc, error);
        // A failed build leaves the collider with its old shape, in place and untouched.
        if (!shape) {
            Log::error("physics: cannot change collider shape: " + error);
            return false;
        }
        reshape(c, [&] {
            shape->shape()->setUserPointer(&c);
            // The object must point at the new shape before the move below frees the old one.
            if (c.object) c.object->setCollisionShape(shape->shape());
            c.shape = std::move(shape);
        });
        return true;
    }

    void setColliderTrigger(ColliderRecord& c, bool trigger) {
        if (c.trigger == trigger) return;
        reshape(c, [&] { c.trigger = trigger; });
    }

    // A collider without a body needs only the field, as rays read it directly; a body's children
    // also feed a union of layers, which is refreshed here.
    void setColliderLayer(ColliderRecord& c, int layer) {
        c.layer = sanitizedLayer(layer);
        if (c.compoundChild()) rebuildCompound(*c.body);
        if (c.triggerChild()) {
            // Only the compound's layers change; its triggers keep their contacts.
            std::uint32_t bits = 0;
            for (const ColliderRecord* t : c.body->colliders) {
                if (t->enabled && t->trigger) bits |= 1u << t->layer;
            }
            c.body->triggerLayerBits = bits;
        }
    }

    // --- Stepping -----------------------------------------------------------------

    void step(float dt) {
        // Zero, negative, infinite or NaN time does nothing at all: stepCount() does not advance
        // and gathered forces are kept.
        if (!(dt > 0.0f) || !std::isfinite(dt)) return;
        if (optimizeAt != 0 && steps >= optimizeAt) {
            broadphase.optimize();
            optimizeAt = 0;
        }
        bodies.forEach([&](BodyRecord& b) {
            btRigidBody& r = *b.rigid;
            // Keeps the pose of the last step as the start for interpolatedPose and for
            // clampFastMotion below.
            b.previous = b.current;
            if (!b.kinematic) {
                // Drag 2 with dt = 0.02 leaves 0.96 of the speed, so 10 becomes 9.6. The floor of
                // 0 stops the body instead of turning it round when drag times dt exceeds 1.
                if (b.drag > 0.0f) r.setLinearVelocity(r.getLinearVelocity() * std::max(0.0f, 1.0f - b.drag * dt));
                if (b.force != glm::vec3(0.0f)) r.applyCentralForce(toBt(b.force));
            }
            // Each addForce therefore lasts a single step, and nothing gathered before a switch to
            // kinematic is carried on.
            b.force = glm::vec3(0.0f);
            // Bullet looks for contacts before it moves the bodies, so triggers have to stand at
            // the pose from the start of the step.
            syncAttachedTriggers(b);
            if (!b.inWorld) stepParked(b, dt);
        });
        // With 0 substeps Bullet makes one step of exactly dt instead of splitting time into fixed
        // parts.
        world.stepSimulation(dt, 0, dt);
        bodies.forEach([&](BodyRecord& b) {
            // Runs before the current pose is stored, so interpolation sees the corrected pose.
            bullet::clampFastMotion(world, layers, b, toBt(b.previous));
            b.current = toPose(b.rigid->getWorldTransform());
        });
        scanTriggers();
        ++steps;
    }

    // Touches come from the contact manifolds, so they follow the exact shapes:
    // a point at distance <= 0 is a touch.
    void scanTriggers() {
        // Gathers every touch of this step from scratch; the tracker compares them with those it
        // remembers and appends enters and exits to `events`.
        std::vector<TriggerTracker::Touch> touches;
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            // With a response on both sides neither object is a trigger, so the manifold is
            // skipped before its points are read.
            if ((o0->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0 &&
                (o1->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0) {
                continue;
            }
            // Looked at point by point, because one manifold between compounds can hold contacts
            // of several colliders. A pair may therefore be listed more than once.
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                if (pt.getDistance() > 0) continue;
                ColliderRecord* c0 = bullet::colliderAt(o0, pt.m_index0);
                ColliderRecord* c1 = bullet::colliderAt(o1, pt.m_index1);
                if (c0 == nullptr || c1 == nullptr || !c0->enabled || !c1->enabled) continue;
                // Puts a trigger first, and of two triggers the lower id: ids 7 and 3 are stored
                // as 3, 7. A pair keeps this order whichever way round Bullet reports it.
                if (!c0->trigger || (c1->trigger && c1->id < c0->id)) std::swap(c0, c1);
                if (!c0->trigger) continue;
                touches.push_back({c0->id, c1->id, c0->user, c1->user});
            }
        }
        tracker.update(std::move(touches), events);
    }

    // The ray's ends as every ray query makes them; false for a ray that can hit nothing.
    static bool rayEnds(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, btVector3& from,
                        btVector3& to) {
        // The direction may have any length but zero: (0, 0, 5) with maxDistance 10 ends 10 units
        // along z. Written so that NaN is refused as well.
        const float len = glm::length(direction);
        if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len) || !std::isfinite(maxDistance)) {
            return false;
        }
        const glm::vec3 dir = direction / len;
        from = toBt(origin);
        to = toBt(origin + dir * maxDistance);
        return true;
    }

    std::optional<RayHit> rayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  std::uint32_t mask, BodyId passThrough) const {
        btVector3 from, to;
        if (!rayEnds(origin, direction, maxDistance, from, to)) return std::nullopt;
        // An invalid handle gives null here, which exempts no body.
        LayerRayCallback cb(from, to, mask, bodies.get(passThrough));
        world.rayTest(from, to, cb);
        if (!cb.hasHit() || cb.hitCollider == nullptr) return std::nullopt;
        RayHit hit;
        hit.collider = cb.hitCollider->id;
        hit.body = cb.hitCollider->body != nullptr ? cb.hitCollider->body->id : BodyId{};
        hit.user = cb.hitCollider->user;
        hit.point = toGlm(cb.m_hitPointWorld);
        hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
        // The fraction is of the whole ray, which is maxDistance long: 0.25 of 40 is a distance of
        // 10.
        hit.distance = cb.m_closestHitFraction * maxDistance;
        return hit;
    }

    // Bullet's ray test keeps the nearest hit of the objects whose boxes the ray crosses,
    // and each object's hit does not depend on the others. So the objects of one side
    // can be cast against on their own, and the other side only when it could come
    // nearer: the answer is the one the whole test gives. (Equal fractions on both sides
    // would leave it to the test's order: those are left to the caller.)
    std::optional<bool> rayBlocked(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   const std::function<RaySide(void*)>& side, std::uint32_t mask,
                                   BodyId passThrough) const {
        // Answers the question without a full ray test where it can; an empty result means the
        // caller has to settle it another way.
        btVector3 from, to;
        if (!rayEnds(origin, direction, maxDistance, from, to)) return false;
        if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(from.z())) return std::nullopt;
        const BodyRecord* through = bodies.get(passThrough);
        // Used only for its needsCollision test; hits go into the callbacks made further down.
        const LayerRayCallback filter(from, to, mask, through);
        // The objects the test would cast against: its box test, as btCollisionWorld::rayTest
        // sets it up, on every object's broadphase box, then its filter. A flat pass over
        // the few objects of a level costs less than the walk down the tree.
        btVector3 rayDir = to - from;
        rayDir.normalize();
        btVector3 inverse;
        unsigned int signs[3];
        for (int i = 0; i < 3; ++i) {
            // The large number stands for 1 / 0, so an axis the ray runs square to needs no
            // special case in the box test.
            inverse[i] = rayDir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDir[i];
            // Says which bound the ray meets first: with a direction of -0.5 the inverse is -2 and
            // the sign 1, so the upper bound is the near one.
            signs[i] = inverse[i] < 0.0;
        }
        // The ray's length, so entry values are distances along the ray.
        const btScalar lambdaMax = rayDir.dot(to - from);
        if (!rayStaticsFresh() && !gatherRayStatics()) return std::nullopt;
        rayFound.clear();
        btScalar entry = 0.0f;  // where the ray enters the box last crossed
        auto crosses = [&](const btVector3& mins, const btVector3& maxs) {
            const btVector3 bounds[2] = {mins, maxs};
            return btRayAabb2(from, inverse, signs, bounds, entry, 0.0f, lambdaMax);
        };
        auto consider = [&](btCollisionObject* o) {
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            if (proxy == nullptr) return;
            // The cast holds because the broadphase is a btDbvtBroadphase, whose proxies are of
            // this type.
            const btDbvtVolume& volume = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
            if (crosses(volume.Mins(), volume.Maxs()) && filter.needsCollision(proxy)) rayFound.push_back({o, entry});
        };
        // A box missed by the test misses every box inside it (each bound only moves the
        // crossing outward), and a static's box only ever shrinks inside the one kept.
        for (const RayGroup& g : rayGroups) {
            if (!crosses(g.mins, g.maxs)) continue;
            for (std::size_t i = g.first; i < g.last; ++i) consider(rayStatics[i]);
        }
        // Moving bodies are read from the world each time, as their boxes change every step and
        // are not part of the gathered groups.
        for (int i = 0; i < world.getNonStaticRigidBodies().size(); ++i) consider(world.getNonStaticRigidBodies()[i]);
        // Nearest box first: the first hit, which often settles it, comes sooner.
        std::sort(rayFound.begin(), rayFound.end(),
                  [](const RayCandidate& a, const RayCandidate& b) { return a.entry < b.entry; });
        rayBlocking.clear();
        rayClearing.clear();
        for (std::size_t i = 0; i < rayFound.size(); ++i) {
            const ColliderRecord* c = bullet::colliderOf(rayFound[i].object);
            // There is no single collider to ask `side` about, so the question is left to the
            // caller.
            if (c == nullptr) return std::nullopt;
            switch (side(c->user)) {
                case RaySide::Blocks: rayBlocking.push_back(i); break;
                case RaySide::Clears: rayClearing.push_back(i); break;
                case RaySide::Unsure: return std::nullopt;
            }
        }
        // With no candidate that blocks, no hit could mean yes, so nothing needs casting.
        if (rayBlocking.empty()) return false;
        btTransform fromT, toT;
        fromT.setIdentity();
        fromT.setOrigin(from);
        toT.setIdentity();
        toT.setOrigin(to);
        auto cast = [&](std::size_t i, LayerRayCallback& cb) {
            btCollisionObject* o = rayFound[i].object;
            // The callback's fraction shrinks with every accepted hit, so casting several objects
            // into one callback leaves the nearest.
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        };
        auto castAll = [&](const std::vector<std::size_t>& which, LayerRayCallback& cb, auto&& stop) {
            for (std::size_t i : which) {
                cast(i, cb);
                if (cb.hitCollider != nullptr && stop()) return;
            }
        };
        LayerRayCallback blocking(from, to, mask, through);
        if (rayClearing.empty()) {
            castAll(rayBlocking, blocking, [] { return true; });  // any obstacle hit is the nearest hit
            return blocking.hitCollider != nullptr;
        }
        // Both sides. Terrain is cast last: it matters only before the nearest landing hit,
        // and ground whose heights keep clear of the ray up to that hit cannot be hit before it.
        const auto isTerrain = [&](std::size_t i) {
            return rayFound[i].object->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
        };
        rayTerrain.clear();
        // Moves the terrain's indices to a list of their own while erasing; the comma makes the
        // test true after the push.
        std::erase_if(rayBlocking, [&](std::size_t i) { return isTerrain(i) && (rayTerrain.push_back(i), true); });
        // No early stop: the nearest blocking hit is needed to compare with the clearing side.
        castAll(rayBlocking, blocking, [] { return false; });
        if (blocking.hitCollider == nullptr) {
            castAll(rayTerrain, blocking, [] { return false; });
            // The terrain has been cast already, so the loop near the end must not cast it again.
            rayTerrain.clear();
            if (blocking.hitCollider == nullptr) return false;
        }
        // Landing ground until a hit nearer than the nearest obstacle hit (or all of it).
        LayerRayCallback clearing(from, to, mask, through);
        // Kept across calls of castClearing, so each clearing object is cast at most once.
        std::size_t nextClearing = 0;
        // Suppose the nearest blocking hit is at 0.6 and a clearing hit is found at 0.4: casting
        // stops. If terrain then blocks at 0.3, the next call goes on through the remaining
        // objects for a hit below 0.3.
        auto castClearing = [&] {
            while (nextClearing < rayClearing.size() &&
                   !(clearing.hitCollider != nullptr && clearing.m_closestHitFraction < blocking.m_closestHitFraction)) {
                cast(rayClearing[nextClearing++], clearing);
            }
        };
        castClearing();
        // A blocking hit exists by now and nothing clears, so it is the closest.
        if (clearing.hitCollider == nullptr) return true;
        for (std::size_t i : rayTerrain) {
            if (!(clearing.m_closestHitFraction < blocking.m_closestHitFraction)) break;  // the terrain cannot change it
            btCollisionObject* o = rayFound[i].object;
            const btTransform toLocal = o->getWorldTransform().inverse();
            const auto* field = static_cast<const bullet::LazyEdgeHeightfield*>(o->getCollisionShape());
            // Only the stretch up to the clearing hit matters: terrain hit beyond it would not be
            // the closest hit.
            if (field->segmentPassesAbove(toLocal * from, toLocal * clearing.m_hitPointWorld)) continue;
            cast(i, blocking);
            castClearing();  // an obstacle hit nearer still: look on for landing ground before it
        }
        // A tie depends on the order of the full test, so it is not decided here.
        if (blocking.m_closestHitFraction == clearing.m_closestHitFraction) return std::nullopt;
        return blocking.m_closestHitFraction < clearing.m_closestHitFraction;
    }

    // The solid static colliders in the world, in groups of neighbours each with a box round
    // the boxes its members had when gathered; again whenever a static comes, goes or moves.
    struct RayGroup {
        btVector3 mins, maxs;
        // Half-open range of indices into rayStatics.
        std::size_t first, last;
    };
    bool rayStaticsFresh() const {
        // The change count catches solid colliders that came, went or moved; the object count
        // catches bodies and triggers entering or leaving.
        return rayStaticsAt == staticChanges && rayObjectCount == world.getNumCollisionObjects();
    }
    bool unusableRayStatics() const {
        // No world holds -1 objects, so rayStaticsFresh cannot be true until a gathering succeeds.
        rayObjectCount = -1;  // gathered again next time
        return false;
    }
    // False when the world holds an object that is neither a static, a trigger nor a moving body.
    bool gatherRayStatics() const {
        rayStatics.clear();
        rayGroups.clear();
        rayStaticsAt = staticChanges;
        rayObjectCount = world.getNumCollisionObjects();
        int bodiesFound = 0;
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (o->getBroadphaseHandle() == nullptr) continue;
            if (o->getUserIndex() == bullet::kBodyOwner) {
                ++bodiesFound;
            } else if ((o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0) {
                if (o->getUserIndex() != bullet::kColliderOwner) return unusableRayStatics();
                rayStatics.push_back(o);
            }
        }
        // rayBlocked finds bodies through the non-static list alone, so a body absent from it
        // would be overlooked.
        if (bodiesFound != world.getNonStaticRigidBodies().size()) return unusableRayStatics();
        auto volume = [](const btCollisionObject* o) -> const btDbvtVolume& {
            return static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume;
        };
        // Neighbours along the course's long axis share a group while it stays small.
        std::sort(rayStatics.begin(), rayStatics.end(), [&](const btCollisionObject* a, const btCollisionObject* b) {
            const btVector3 ca = volume(a).Center(), cb = volume(b).Center();
            // Equal z falls back to x, so objects side by side at one z are ordered too.
            return ca.z() != cb.z() ? ca.z() < cb.z() : ca.x() < cb.x();
        });
        constexpr btScalar kGroupSize = 150.0f;
        for (std::size_t i = 0; i < rayStatics.size(); ++i) {
            const btDbvtVolume& v = volume(rayStatics[i]);
            if (!rayGroups.empty()) {
                RayGroup& g = rayGroups.back();
                btVector3 mins = g.mins, maxs = g.maxs;
                mins.setMin(v.Mins());
                maxs.setMax(v.Maxs());
                const btVector3 size = maxs - mins;
                // At most 8 members, and under 150 along each axis: with first = 0, index 7 joins
                // as the eighth and index 8 opens a new group. Small boxes let a ray skip more
                // groups.
                if (i - g.first < 8 && size.x() < kGroupSize && size.y() < kGroupSize && size.z() < kGroupSize) {
                    g.mins = mins;
                    g.maxs = maxs;
                    g.last = i + 1;
                    continue;
                }
            }
            rayGroups.push_back({v.Mins(), v.Maxs(), i, i + 1});
        }
        return true;
    }

    // Declared in the order they must be built; Bullet's world goes first on the way out.
    LayerMatrix layers;
    // The value bodies are given when they are added or changed; setGravity keeps Bullet's world
    // in line with it.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    SlotMap<BodyRecord, BodyId> bodies;
    SlotMap<ColliderRecord, ColliderId> colliders;
    SlotMap<JointRecord, JointId> joints;
    // Remembers touches between steps, which is what makes enter and exit possible.
    TriggerTracker tracker;
    // Filled by step() and by disabling or destroying a collider, and emptied by
    // takeTriggerEvents().
    std::vector<TriggerEvent> events;
    std::uint64_t steps = 0;
    std::uint64_t optimizeAt = 0;  // step at which to rebuild the broadphase tree, 0 = none due
    btDefaultCollisionConfiguration config;
    bullet::FilteringDispatcher dispatcher{&config, layers};
    bullet::StaticPairFilter pairFilter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    mutable btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Starts one ahead of rayStaticsAt, so the first query always gathers.
    std::uint64_t staticChanges = 1;  // solid statics put in, taken out or moved
    // Const ray queries write these caches and lists, so two rayBlocked calls on one world must
    // not run at the same time.
    mutable std::uint64_t rayStaticsAt = 0;
    mutable int rayObjectCount = -1;
    mutable std::vector<btCollisionObject*> rayStatics;
    mutable std::vector<RayGroup> rayGroups;
    // rayBlocked's lists, kept to spare an allocation per ray.
    struct RayCandidate {
        btCollisionObject* object;
        btScalar entry;
    };
    mutable std::vector<RayCandidate> rayFound;
    // These three hold indices into rayFound and mean something only within one rayBlocked call.
    mutable std::vector<std::size_t> rayBlocking;
    mutable std::vector<std::size_t> rayClearing;
    mutable std::vector<std::size_t> rayTerrain;
};

// --- Forwarding -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::createBody(const BodyDesc& desc) { return impl_->createBody(desc); }
void PhysicsWorld::destroyBody(BodyId body) { impl_->destroyBody(body); }
bool PhysicsWorld::contains(BodyId body) const { return impl_->bodies.get(body) != nullptr; }

void PhysicsWorld::setKinematic(BodyId body, bool kinematic) {
    if (BodyRecord* b = impl_->bodies.get(body)) impl_->setKinematic(*b, kinematic);
}
bool PhysicsWorld::isKinematic(BodyId body) const {
    const BodyRecord* b = impl_->bodies.get(body);
    return b != nullptr && b->kinematic;
}

void PhysicsWorld::setUseGravity(BodyId body, bool useGravity) {
    BodyRecord* b = impl_->bodies.get(body);
    if (b == nullptr || b->useGravity == useGravity) return;
    b->useGravity = useGravity;
    btRigidBody& r = *b->rigid;
    // A kinematic body only records the choice; it takes effect when the body becomes dynamic.
    if (useGravity && !b->kinematic) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(toBt(impl_->gravity));
    } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
}
bool PhysicsWorld::usesGravity(BodyId body) const {
    const BodyRecord* b = impl_->bodies.get(body);
    return b != nullptr && b->useGravity;
}

void PhysicsWorld::setMass(BodyId body, float mass) {
    BodyRecord* b = impl_->bodies.get(body);
    if (b == nullptr) return;
    // The negated form refuses NaN and infinity; zero and negative values pass on to be raised to
    // the minimum.
    if (!(mass <= 1e9f)) return impl_->refuse("a mass");
    if (!(mass > 0.0f)) Log::warning("physics: body mass must be positive, using " + std::to_string(kMinMass));
    b->mass = std::max(mass, kMinMass);
    impl_->applyMass(*b);
}
// Gives the stored mass even for a kinematic body, which Bullet itself holds at 0.
float PhysicsWorld::mass(BodyId body) const {
    const BodyRecord* b = impl_->bodies.get(body);
    return b != nullptr ? b->mass : 0.0f;
}

void PhysicsWorld::setDrag(BodyId body, float drag) {
    if (!(drag <= 1e9f)) return impl_->refuse("a drag");
    if (BodyRecord* b = impl_->bodies.get(body)) b->drag = std::max(0.0f, drag);
}
float PhysicsWorld::drag(BodyId body) const {
    const BodyRecord* b = impl_->bodies.get(body);
    return b != nullptr ? b->drag : 0.0f;
}

void PhysicsWorld::setFreezeRotation(BodyId body, glm::bvec3 freeze) {
    BodyRecord* b = impl_->bodies.get(body);
    if (b == nullptr) return;
    b->freeze = freeze;
    impl_->applyFreeze(*b);
}
glm::bvec3 PhysicsWorld::freezeRotation(BodyId body) const {
    const BodyRecord* b = impl_->bodies.get(body);
    return b != nullptr ? b->freeze : glm::bvec3(false);
}

glm::vec3 PhysicsWorld::velocity(BodyId body) const {
    const BodyRecord* b = impl_->bodies.get(body);
    if (b == nullptr) return glm::vec3(0.0f);
    // A parked body's velocity is computed here without storing it, so reading stays const.
    if (!b->kinPending) return toGlm(b->rigid->getLinearVelocity());
    btVector3 linear, angular;
    Impl::kinematicVelocity(*b, linear, angular);
    return toGlm(linear);
}
void PhysicsWorld::setVelocity(BodyId body, const glm::vec3& velocity) {
    if (!within(velocity, kMaxVelocity)) return impl_->refuse("a velocity");
    BodyRecord* b = impl_->bodies.get(body);
    // Kinematic bodies ignore this, since their velocity follows from how they are moved.
    if (b != nullptr && !b->kinematic) b->rigid->setLinearVelocity(toBt(velocity));
}
glm::vec3 PhysicsWorld::angularVelocity(BodyId body) const {
    const BodyRecord* b = impl_->bodies.get(body);
    if (b == nullptr) return glm::vec3(0.0f);
    if (!b->kinPending) return toGlm(b->rigid->getAngularVelocity());
    btVector3 linear, angular;
    Impl::kinematicVelocity(*b, linear, angular);
    return toGlm(angular);
}
void PhysicsWorld::setAngularVelocity(BodyId body, const glm::vec3& angularVelocity) {
    if (!within(angularVelocity, kMaxVelocity)) return impl_->refuse("an angular velocity");
    BodyRecord* b = impl_->bodies.get(body);
    if (b != nullptr && !b->kinematic) {
        // Frozen axes are masked out: (1, 2, 3) with x frozen sets (0, 2, 3).
        b->rigid->setAngularVelocity(toBt(angularVelocity) * b->rigid->getAngularFactor());
    }
}
// Forces add up until the next step, which applies the sum once and clears it.
void PhysicsWorld::addForce(BodyId body, const glm::vec3& force) {
    if (!within(force, kMaxForce)) return impl_->refuse("a force");
    BodyRecord* b = impl_->bodies.get(body);
    if (b != nullptr && !b->kinematic) b->force += force;
}

PhysicsPose PhysicsWorld::pose(BodyId body) const {
    const BodyRecord* b = impl_->bodies.get(body);
    return b != nullptr ? toPose(b->rigid->getWorldTransform()) : PhysicsPose{};
}
void PhysicsWorld::setPose(BodyId body, const PhysicsPose& pose) {
    if (!usablePose(pose)) return impl_->refuse("a body pose");
    if (BodyRecord* b = impl_->bodies.get(body)) impl_->setPose(*b, pose);
}
void PhysicsWorld::teleport(BodyId body, const PhysicsPose& pose) {
    if (!usablePose(pose)) return impl_->refuse("a body pose");
    if (BodyRecord* b = impl_->bodies.get(body)) impl_->teleport(*b, pose);
}
// Fraction 0 gives the pose before the last step and 1 the pose after it.
PhysicsPose PhysicsWorld::interpolatedPose(BodyId body, float fraction) const {
    const BodyRecord* b = impl_->bodies.get(body);
    return b != nullptr ? blend(b->previous, b->current, fraction) : PhysicsPose{};
}
void PhysicsWorld::setContinuousCollision(BodyId body, float motionThreshold, float sweptSphereRadius) {
    BodyRecord* b = impl_->bodies.get(body);
    if (b == nullptr) return;
    if (!(motionThreshold <= kMaxPosition && sweptSphereRadius <= kMaxPosition)) return impl_->refuse("a swept-sphere setting");
    // Stops rebuildCompound from replacing the caller's values when the body's colliders change.
    b->autoCcd = false;
    b->ccdThreshold = std::max(0.0f, motionThreshold);
    b->ccdRadius = std::max(0.0f, sweptSphereRadius);
}
void* PhysicsWorld::user(BodyId body) const {
    const BodyRecord* b = impl_->bodies.get(body);
    return b != nullptr ? b->user : nullptr;
}

ColliderId PhysicsWorld::createCollider(const ColliderDesc& desc) { return impl_->createCollider(desc); }
void PhysicsWorld::destroyCollider(ColliderId collider) { impl_->destroyCollider(collider); }
bool PhysicsWorld::contains(ColliderId collider) const { return impl_->colliders.get(collider) != nullptr; }

void PhysicsWorld::attachCollider(ColliderId collider, BodyId body, const PhysicsPose& offset) {
    if (!usablePose(offset)) return impl_->refuse("a collider pose");
    if (ColliderRecord* c = impl_->colliders.get(collider)) impl_->attachCollider(*c, body, offset);
}
BodyId PhysicsWorld::body(ColliderId collider) const {
    const ColliderRecord* c = impl_->colliders.get(collider);
    return c != nullptr && c->body != nullptr ? c->body->id : BodyId{};
}
void PhysicsWorld::setColliderPose(ColliderId collider, const PhysicsPose& pose) {
    if (!usablePose(pose)) return impl_->refuse("a collider pose");
    if (ColliderRecord* c = impl_->colliders.get(collider)) impl_->setColliderPose(*c, pose);
}
PhysicsPose PhysicsWorld::colliderPose(ColliderId collider) const {
    const ColliderRecord* c = impl_->colliders.get(collider);
    return c != nullptr ? c->pose : PhysicsPose{};
}
void PhysicsWorld::setColliderEnabled(ColliderId collider, bool enabled) {
    if (ColliderRecord* c = impl_->colliders.get(collider)) impl_->setColliderEnabled(*c, enabled);
}
bool PhysicsWorld::colliderEnabled(ColliderId collider) const {
    const ColliderRecord* c = impl_->colliders.get(collider);
    return c != nullptr && c->enabled;
}
void PhysicsWorld::setColliderLayer(ColliderId collider, int layer) {
    if (ColliderRecord* c = impl_->colliders.get(collider)) impl_->setColliderLayer(*c, layer);
}
bool PhysicsWorld::setColliderShape(ColliderId collider, const ColliderShape& shape) {
    ColliderRecord* c = impl_->colliders.get(collider);
    return c != nullptr && impl_->setColliderShape(*c, shape);
}
void PhysicsWorld::setColliderTrigger(ColliderId collider, bool isTrigger) {
    if (ColliderRecord* c = impl_->colliders.get(collider)) impl_->setColliderTrigger(*c, isTrigger);
}
int PhysicsWorld::colliderLayer(ColliderId collider) const {
    const ColliderRecord* c = impl_->colliders.get(collider);
    return c != nullptr ? c->layer : 0;
}
bool PhysicsWorld::isTrigger(ColliderId collider) const {
    const ColliderRecord* c = impl_->colliders.get(collider);
    return c != nullptr && c->trigger;
}
void* PhysicsWorld::user(ColliderId collider) const {
    const ColliderRecord* c = impl_->colliders.get(collider);
    return c != nullptr ? c->user : nullptr;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMatrix::validLayer(a) || !LayerMatrix::validLayer(b)) {
        Log::error("physics: ignoreLayerCollision with a layer outside 0..31");
        return;
    }
    impl_->layers.setIgnored(a, b, ignore);
}
bool PhysicsWorld::layersCollide(int a, int b) const { return impl_->layers.collide(a, b); }

void PhysicsWorld::ignoreBodyCollision(BodyId a, BodyId b, bool ignore) {
    BodyRecord* x = impl_->bodies.get(a);
    BodyRecord* y = impl_->bodies.get(b);
    if (x == nullptr || y == nullptr || x == y) return;
    // One list is enough to look in, as both bodies' lists are always changed together.
    const bool now = std::find(x->ignored.begin(), x->ignored.end(), y) != x->ignored.end();
    if (now == ignore) return;
    if (ignore) {
        x->ignored.push_back(y);
        y->ignored.push_back(x);
    } else {
        std::erase(x->ignored, y);
        std::erase(y->ignored, x);
    }
}

// Tells only whether the pair was set to ignore each other; layers are not considered. An unknown
// body gives false.
bool PhysicsWorld::bodiesCollide(BodyId a, BodyId b) const {
    const BodyRecord* x = impl_->bodies.get(a);
    const BodyRecord* y = impl_->bodies.get(b);
    if (x == nullptr || y == nullptr) return false;
    return std::find(x->ignored.begin(), x->ignored.end(), y) == x->ignored.end();
}

JointId PhysicsWorld::createJoint(const JointDesc& desc) { return impl_->createJoint(desc); }
void PhysicsWorld::destroyJoint(JointId joint) { impl_->destroyJoint(joint); }
bool PhysicsWorld::contains(JointId joint) const { return impl_->joints.get(joint) != nullptr; }
std::size_t PhysicsWorld::jointCount() const { return impl_->joints.size(); }

void PhysicsWorld::step(float dt) { impl_->step(dt); }
// Leaves an empty queue behind, so each event is handed out once.
std::vector<TriggerEvent> PhysicsWorld::takeTriggerEvents() { return std::exchange(impl_->events, {}); }
void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    if (!within(gravity, kMaxVelocity)) return impl_->refuse("a gravity");
    impl_->gravity = gravity;
    // Reaches parked bodies too, which Bullet's world does not know about.
    impl_->bodies.forEach([&](BodyRecord& b) {
        b.rigid->setGravity(b.useGravity && !b.kinematic ? toBt(gravity) : btVector3(0, 0, 0));
    });
    impl_->world.setGravity(toBt(gravity));
}
glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

std::optional<RayHit> PhysicsWorld::rayCast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask, BodyId passThrough) const {
    return impl_->rayCast(origin, direction, maxDistance, layerMask, passThrough);
}

std::optional<bool> PhysicsWorld::rayBlocked(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             const std::function<RaySide(void* user)>& side,
                                             std::uint32_t layerMask, BodyId passThrough) const {
    return impl_->rayBlocked(origin, direction, maxDistance, side, layerMask, passThrough);
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

}  // namespace ws
