#pragma once
// Who collides with whom: the layer matrix, static-static pairs, triggers and parts of
// one body, applied where Bullet asks (broadphase, narrowphase, sweeps, compound
// children). Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/LayerMatrix.h"

namespace ws::bullet {

// Whether two collision objects need contacts at all: at least one moves with a body,
// they are not parts of one body, the layers collide, and either one is a trigger or
// one is dynamic (kinematic and static solids have nothing to say to each other), and
// neither body ignores the other.
bool pairWanted(const btCollisionObject* a, const btCollisionObject* b, const LayerMatrix& layers);

// Keeps static-static pairs and pairs of one body's parts out of the pair cache.
// Everything else is decided per step by the dispatcher, so layer and kinematic changes
// take effect at once.
class StaticPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers);
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    const LayerMatrix& layers_;
};

// Sets Bullet's process-wide callbacks (internal edge smoothing, per-collider materials
// and layers of compound children). They read only the records, so every world can share
// them.
void installGlobalCallbacks();

}  // namespace ws::bullet
