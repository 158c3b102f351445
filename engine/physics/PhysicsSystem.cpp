/*
 * Keeps a physics world in step with the RigidBody, Collider and Joint components of the scene.
 * Components enter and leave through the enabled and disabled calls, and the lists hold plain
 * pointers to those now taking part. Each step pushes changed transforms into the world, makes
 * waiting joints, simulates, writes the results back and then calls the trigger hooks. The synced
 * versions and poses on the components tell changes made by other code from those the system made
 * or has already passed on.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

namespace ws {
namespace {

PhysicsPose poseOf(const Transform& t) { return PhysicsPose{t.position(), t.rotation()}; }

bool samePose(const PhysicsPose& a, const PhysicsPose& b) {
    return a.position == b.position && a.rotation == b.rotation;
}

// Trigger hooks go to the active, enabled components of an object, as other hooks do;
// an object on its way out hears nothing more.
void notify(Object& target, bool enter, const TriggerContact& contact) {
    if (!target.activeInHierarchy() || target.destroying()) return;
    // A hook may destroy or disable components of this same object, so the loop runs over a copy
    // made of Refs and tests each one again just before its call.
    std::vector<Ref<Component>> components;
    for (const auto& c : target.components()) components.emplace_back(c.get());
    for (const Ref<Component>& r : components) {
        Component* c = r.get();
        if (c == nullptr || !c->created() || !c->isActiveAndEnabled()) continue;
        if (enter) {
            guardedCall(*c, "trigger enter", [&] { c->onTriggerEnter(contact); });
        } else {
            guardedCall(*c, "trigger exit", [&] { c->onTriggerExit(contact); });
        }
    }
}

// The collider's object hears of its touches, and so does its body's object.
void notifySide(Collider& self, Collider& other, bool enter) {
    const TriggerContact contact{&other.object(), &other};
    notify(self.object(), enter, contact);
    // A collider on the body's own object would otherwise notify that object twice for one touch.
    if (RigidBody* body = self.attachedRigidBody(); body != nullptr && &body->object() != &self.object()) {
        notify(body->object(), enter, contact);
    }
}

}  // namespace

PhysicsSystem& PhysicsSystem::install(Engine& engine) {
    // The engine lets go of the old system before the new one is added, so that two are never
    // stepped side by side.
    if (PhysicsSystem* old = engine.services().get<PhysicsSystem>()) engine.removeSystem(old);
    auto system = std::make_shared<PhysicsSystem>();
    engine.services().add(system);
    engine.addSystem(system.get());
    return *system;
}

PhysicsSystem& PhysicsSystem::of(Engine& engine) {
    if (PhysicsSystem* s = engine.services().get<PhysicsSystem>()) return *s;
    // Installing on first use lets a component be enabled before anyone has set physics up.
    return install(engine);
}

std::optional<PhysicsRayHit> PhysicsSystem::rayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                    std::uint32_t layerMask, const RigidBody* passThrough) const {
    const std::optional<RayHit> hit =
        world_.rayCast(origin, direction, maxDistance, layerMask, passThrough ? passThrough->body_ : BodyId{});
    if (!hit) return std::nullopt;
    // The user pointer is the Collider* stored by colliderEnabled(). It must be stored as exactly
    // that type, because the cast back from void* does no checking.
    auto* collider = static_cast<Collider*>(hit->user);
    return PhysicsRayHit{collider, collider->attachedRigidBody(), &collider->object(), hit->point, hit->normal,
                         hit->distance};
}

std::optional<bool> PhysicsSystem::rayBlocked(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              const std::function<RaySide(const Collider&)>& side,
                                              std::uint32_t layerMask, const RigidBody* passThrough) const {
    return world_.rayBlocked(
        origin, direction, maxDistance, [&](void* user) { return side(*static_cast<Collider*>(user)); }, layerMask,
        passThrough ? passThrough->body_ : BodyId{});
}

void PhysicsSystem::physicsStep(Engine&, float dt) {
    // The order matters: joints are made from poses that code has just set, and hooks run last so
    // that they see the transforms this step produced.
    pushTransforms();
    if (jointsPending_) makeJoints();
    world_.step(dt);
    writeBack();
    deliverEvents();
}

// --- Bodies -------------------------------------------------------------------------

void PhysicsSystem::bodyEnabled(RigidBody& rb) {
    if (rb.body_.valid()) return;
    BodyDesc d;
    d.pose = poseOf(rb.transform());
    d.mass = rb.mass_;
    d.kinematic = rb.isKinematic_;
    d.useGravity = rb.useGravity_;
    d.drag = rb.drag_;
    d.freezeRotation = rb.freezeRotation();
    d.user = &rb;
    rb.body_ = world_.createBody(d);
    // The body was created at this pose, so the next pushTransforms() must not take it for a move.
    rb.syncedVersion_ = rb.transform().version();
    bodies_.push_back(&rb);
    // Colliders already there below it now belong to it.
    const std::vector<Collider*> colliders = colliders_;
    for (Collider* c : colliders) {
        // rehome() looks for the nearest body, so a collider with a closer one of its own stays
        // where it is.
        if (c->transform().isChildOf(rb.transform())) rehome(*c);
    }
}

void PhysicsSystem::bodyDisabled(RigidBody& rb) {
    if (!rb.body_.valid()) return;
    // Its colliders move on first (to a body further up, or static), keeping their touches.
    const std::vector<Collider*> colliders = colliders_;
    for (Collider* c : colliders) {
        // The body is still valid here and ownerOf() would choose it again, so it is named as the
        // one leaving.
        if (c->body_ == &rb) rehome(*c, &rb);
    }
    const BodyId id = rb.body_;
    rb.body_ = {};
    // Its joints go with it; they are made again once it is back.
    if (!joints_.empty()) jointsPending_ = true;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &rb));
    world_.destroyBody(id);
}

// --- Joints -----------------------------------------------------------------------

void PhysicsSystem::jointEnabled(Joint& joint) {
    // Listing a joint twice would leave a stale pointer behind if only one entry were removed, so
    // a repeated call only asks for another pass.
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
    jointsPending_ = true;
}

void PhysicsSystem::jointDisabled(Joint& joint) {
    world_.destroyJoint(joint.id_);
    joint.id_ = {};
    std::erase(joints_, &joint);
}

void PhysicsSystem::makeJoints() {
    // Cleared before the loop, which sets it again for each joint still waiting for a body. A
    // joint the world refuses does not set it, so the error is not logged at every step; it is
    // tried again when something else starts a pass.
    jointsPending_ = false;
    for (Joint* j : joints_) {
        // The id stays on the component when a body takes the joint down with it, so the world is
        // asked whether the joint still exists.
        if (world_.contains(j->id_)) continue;
        const RigidBody* self = j->object().getComponent<RigidBody>();
        const RigidBody* other = j->connectedBody.get();
        if (self == nullptr || other == nullptr || !self->body_.valid() || !other->body_.valid()) {
            jointsPending_ = true;  // waits for both bodies
            continue;
        }
        const Transform& t = j->transform();
        JointDesc d;
        // The swing and twist limits apply to the second body, so the joint's own body goes there
        // and the connected one is what it hangs from.
        d.a = other->body_;
        d.b = self->body_;
        d.anchor = t.transformPoint(j->anchor);
        // A direction takes only the rotation; the anchor above is a point and takes position and
        // scale too.
        d.axis = t.rotation() * j->axis;
        d.swingLimit = j->swingLimit;
        d.twistLimit = j->twistLimit;
        j->id_ = world_.createJoint(d);
        if (!j->id_.valid()) Log::error("physics: the joint on '" + j->object().path() + "' cannot be made");
    }
}

// --- Colliders ----------------------------------------------------------------------

RigidBody* PhysicsSystem::ownerOf(const Collider& collider, const RigidBody* leaving) const {
    if (collider.staticOnly()) return nullptr;
    // The search starts at the collider's own object, so a body there wins over any parent's.
    // Bodies not in the world are passed over.
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->object().components()) {
            auto* rb = dynamic_cast<RigidBody*>(c.get());
            if (rb != nullptr && rb != leaving && rb->body_.valid()) return rb;
        }
    }
    return nullptr;
}

PhysicsPose PhysicsSystem::placement(const Collider& collider, const RigidBody* body) const {
    const Transform& t = collider.transform();
    if (body == nullptr) return PhysicsPose{t.transformPoint(collider.center()), t.rotation()};
    // Built from the local values up to the body, so it only changes when they do.
    Vec3 p = collider.center();
    Quat q = math::identity();
    const Transform& top = body->transform();
    // Climbs from the collider to just below the body, applying scale, rotation and position at
    // each level. With centre (0, 1, 0) on a child at (2, 0, 0) with scale 2 and no rotation, p
    // becomes (2, 2, 0); a body scale of 3 then makes it (6, 6, 0). On the body's own object the
    // loop does not run, and the scaled centre is the offset.
    for (const Transform* x = &t; x != nullptr && x != &top; x = x->parent()) {
        p = x->localPosition() + x->localRotation() * (x->localScale() * p);
        q = x->localRotation() * q;
    }
    return PhysicsPose{p * top.lossyScale(), q};
}

void PhysicsSystem::colliderEnabled(Collider& c) {
    if (c.id_.valid()) return;
    const std::optional<ColliderShape> shape = c.worldShape();
    // Not an error: a mesh or terrain may still lack its data, and shapeChanged() calls here again
    // when it arrives.
    if (!shape) return;
    RigidBody* body = ownerOf(c);
    ColliderDesc d;
    d.shape = *shape;
    d.pose = placement(c, body);
    d.body = body != nullptr ? body->body_ : BodyId{};
    d.isTrigger = c.isTrigger_;
    d.layer = c.object().layer();
    d.user = &c;
    c.id_ = world_.createCollider(d);
    if (!c.id_.valid()) {
        Log::error("physics: the collider on '" + c.object().path() + "' has an unusable shape");
        // The collider is left out of the list with an invalid id, so later steps pass it by.
        return;
    }
    c.body_ = body;
    c.syncedPose_ = d.pose;
    c.syncedLayer_ = d.layer;
    c.syncedVersion_ = c.transform().version();
    colliders_.push_back(&c);
}

void PhysicsSystem::colliderDisabled(Collider& c) {
    if (!c.id_.valid()) return;
    const ColliderId id = c.id_;
    // Cleared before any hook runs, so that a setCenter() or setTrigger() called from one does not
    // reach for a collider that is gone.
    c.id_ = {};
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
    world_.destroyCollider(id);
    deliverEvents();  // while both sides are still there
    // Comes after delivery because notifySide() finds the body's object through this pointer.
    c.body_ = nullptr;
}

void PhysicsSystem::rehome(Collider& c, const RigidBody* leaving) {
    RigidBody* owner = ownerOf(c, leaving);
    if (owner == c.body_) return;
    const PhysicsPose pose = placement(c, owner);
    // Moves the existing collider instead of making a new one, so its id stays the same.
    world_.attachCollider(c.id_, owner != nullptr ? owner->body_ : BodyId{}, pose);
    c.body_ = owner;
    c.syncedPose_ = pose;
    c.syncedVersion_ = c.transform().version();
}

void PhysicsSystem::colliderMoved(Collider& c) {
    // Callers make sure that id_ is valid. Recording the pose and version here keeps the next
    // pushTransforms() from sending the same change again.
    c.syncedPose_ = placement(c, c.body_);
    c.syncedVersion_ = c.transform().version();
    world_.setColliderPose(c.id_, c.syncedPose_);
}

void PhysicsSystem::colliderShapeChanged(Collider& c) {
    const std::optional<ColliderShape> shape = c.worldShape();
    if (!shape || !world_.setColliderShape(c.id_, *shape)) {
        Log::error("physics: the collider on '" + c.object().path() + "' has an unusable shape");
        // Takes the collider out rather than leaving its old shape in the world. If it is still
        // enabled, the next size change tries colliderEnabled() afresh.
        colliderDisabled(c);
        return;
    }
    colliderMoved(c);  // the centre scales with the object
}

void PhysicsSystem::colliderTriggerChanged(Collider& c) { world_.setColliderTrigger(c.id_, c.isTrigger_); }

// --- Stepping -----------------------------------------------------------------------

void PhysicsSystem::pushTransforms() {
    for (RigidBody* rb : bodies_) {
        const unsigned long long version = rb->transform().version();
        // An unchanged version means nobody has touched the transform since the last sync, so
        // bodies at rest cost one comparison.
        if (version == rb->syncedVersion_) continue;
        const PhysicsPose pose = poseOf(rb->transform());
        if (rb->isKinematic_) {
            world_.setPose(rb->body_, pose);  // moves there during the step
        } else {
            world_.teleport(rb->body_, pose);  // code moved a simulated body
        }
        rb->syncedVersion_ = version;
    }
    for (Collider* c : colliders_) {
        // The layer is compared before the version test, which would otherwise skip a collider
        // whose layer changed while it stood still.
        const int layer = c->object().layer();
        if (layer != c->syncedLayer_) {
            world_.setColliderLayer(c->id_, layer);
            c->syncedLayer_ = layer;
        }
        const unsigned long long version = c->transform().version();
        if (version == c->syncedVersion_) continue;
        c->syncedVersion_ = version;
        const PhysicsPose pose = placement(*c, c->body_);
        // Exact comparison works because the offset from a body is computed from local values and
        // the body's scale, and the same inputs give the same result. Without this test every
        // collider under a moving body would be placed anew at each step.
        if (samePose(pose, c->syncedPose_)) continue;  // only its body moved
        c->syncedPose_ = pose;
        world_.setColliderPose(c->id_, pose);
    }
}

void PhysicsSystem::writeBack() {
    for (RigidBody* rb : bodies_) {
        if (rb->isKinematic_) continue;
        const PhysicsPose pose = world_.pose(rb->body_);
        rb->transform().setPositionAndRotation(pose.position, pose.rotation);
        // Read after the write, so that the system's own update is not mistaken for a move by code
        // and answered with a teleport in the next step.
        rb->syncedVersion_ = rb->transform().version();
    }
}

void PhysicsSystem::deliverEvents() {
    if (delivering_) return;  // a hook disabled a collider: the loop below picks its exits up
    delivering_ = true;
    // Hooks can cause further events by disabling colliders, so batches are taken until one comes
    // back empty.
    for (std::vector<TriggerEvent> events = world_.takeTriggerEvents(); !events.empty();
         events = world_.takeTriggerEvents()) {
        for (const TriggerEvent& e : events) {
            auto* trigger = static_cast<Collider*>(e.triggerUser);
            auto* other = static_cast<Collider*>(e.otherUser);
            const bool enter = e.phase == TriggerPhase::Enter;
            // Both sides hear of each touch, the trigger's side first, and each is told about the
            // other.
            notifySide(*trigger, *other, enter);
            notifySide(*other, *trigger, enter);
        }
    }
    delivering_ = false;
}

}  // namespace ws
