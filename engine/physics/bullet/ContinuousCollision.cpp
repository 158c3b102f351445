#include "engine/physics/bullet/ContinuousCollision.h"

#include <algorithm>

#include "engine/physics/bullet/BulletFilter.h"

namespace ws::bullet {
namespace {

// Motion into a surface by less than this is a touch, not a hit (sliding along the
// ground, resting contacts).
constexpr btScalar kAllowedPenetration = 0.04f;
// How far the body is left inside what it hit: Bullet makes contacts only for shapes
// that overlap, so stopping short would leave it hovering.
constexpr btScalar kOverlap = 0.01f;

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* me, const btVector3& from, const btVector3& to, const LayerMatrix& layers)
        : ClosestConvexResultCallback(from, to), me_(me), layers_(layers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == me_ || !other->hasContactResponse()) return false;
        return pairWanted(me_, other, layers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 normal = r.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = r.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -kAllowedPenetration) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }

private:
    const btCollisionObject* me_;
    const LayerMatrix& layers_;
};

}  // namespace

void clampFastMotion(btCollisionWorld& world, const LayerMatrix& layers, BodyRecord& body, const btTransform& from) {
    if (body.kinematic || body.ccdThreshold <= 0 || body.ccdRadius <= 0) return;
    btRigidBody& r = *body.rigid;
    const btTransform to = r.getWorldTransform();
    const btVector3 motion = to.getOrigin() - from.getOrigin();
    const btScalar distance = motion.length();
    if (distance <= body.ccdThreshold) return;

    // The sphere sits inside the body, so contacts the body already has never stop it.
    const btTransform start(to.getBasis(), from.getOrigin());
    btSphereShape sphere(body.ccdRadius);
    SweepCallback probe(&r, from.getOrigin(), to.getOrigin(), layers);
    world.convexSweepTest(&sphere, start, to, probe);
    if (!probe.hasHit() || probe.m_closestHitFraction >= 1.0f) return;

    // Something was passed: stop where the body's own shapes first touch it, so the
    // next step starts from a light contact rather than deep inside.
    const btScalar sphereFraction = probe.m_closestHitFraction;
    btScalar fraction = sphereFraction;
    const btCompoundShape& compound = *body.compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        if (!child->isConvex()) continue;
        const btTransform& local = compound.getChildTransform(i);
        SweepCallback exact(&r, (start * local).getOrigin(), (to * local).getOrigin(), layers);
        world.convexSweepTest(static_cast<const btConvexShape*>(child), start * local, to * local, exact);
        if (exact.hasHit()) fraction = std::min(fraction, exact.m_closestHitFraction);
    }
    fraction = std::min(sphereFraction, fraction + kOverlap / distance);

    // Keep the velocity: the contact at the next step deals with it.
    btTransform clamped = to;
    clamped.setOrigin(from.getOrigin() + motion * fraction);
    r.setWorldTransform(clamped);
    r.setInterpolationWorldTransform(clamped);
    world.updateSingleAabb(&r);
}

}  // namespace ws::bullet
