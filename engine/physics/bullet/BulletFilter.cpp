#include "engine/physics/bullet/BulletFilter.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/bullet/BulletRecords.h"
#include "engine/physics/bullet/LazyEdgeHeightfield.h"

namespace ws::bullet {
namespace {

std::uint32_t layerBitsOf(const btCollisionObject* o) {
    if (const BodyRecord* b = bodyOf(o)) return b->layerBits;
    if (const BodyRecord* b = triggersOf(o)) return b->triggerLayerBits;
    if (const ColliderRecord* c = colliderOf(o)) return 1u << c->layer;
    return 0;
}

bool isTrigger(const btCollisionObject* o) {
    if (triggersOf(o) != nullptr) return true;
    const ColliderRecord* c = colliderOf(o);
    return c != nullptr && c->trigger;
}

bool isDynamic(const btCollisionObject* o) {
    const BodyRecord* b = bodyOf(o);
    return b != nullptr && !b->kinematic;
}

// A pair the dispatcher turned down may still hold contacts from when it was wanted;
// drop them so the solver and the trigger scan never see stale points.
void filteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(a, b)) {
        if (pair.m_algorithm != nullptr) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

const ColliderRecord* colliderOfWrapper(const btCollisionObjectWrapper* w) {
    // A compound child's wrapper carries the child shape; a triangle of a mesh carries a
    // temporary shape, so fall back to the object's own.
    if (const ColliderRecord* c = colliderOfShape(w->getCollisionShape())) return c;
    return colliderOfShape(w->getCollisionObject()->getCollisionShape());
}

bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int partId1, int index1) {
    // Convex-concave manifolds always hold the mesh second.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        const btCollisionShape* whole = w1->getCollisionObject()->getCollisionShape();
        // Our heightfields fill their edge table as contacts reach its cells.
        if (whole->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
            static_cast<LazyEdgeHeightfield*>(const_cast<btCollisionShape*>(whole))->prepareEdges(partId1, index1);
        }
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    }
    const ColliderRecord* c0 = colliderOfWrapper(w0);
    const ColliderRecord* c1 = colliderOfWrapper(w1);
    if (c0 != nullptr && c1 != nullptr) {
        cp.m_combinedFriction = 0.5f * (c0->friction + c1->friction);
        cp.m_combinedRestitution = 0.5f * (c0->restitution + c1->restitution);
    }
    return true;
}

bool childShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    const ColliderRecord* c0 = colliderOfShape(s0);
    const ColliderRecord* c1 = colliderOfShape(s1);
    if (c0 == nullptr || c1 == nullptr) return true;
    return c0->layers->collide(c0->layer, c1->layer);
}

}  // namespace

bool pairWanted(const btCollisionObject* a, const btCollisionObject* b, const LayerMatrix& layers) {
    const BodyRecord* bodyA = movingBody(a);
    const BodyRecord* bodyB = movingBody(b);
    if (bodyA == nullptr && bodyB == nullptr) return false;
    if (bodyA == bodyB) return false;
    if (bodyA != nullptr && bodyB != nullptr &&
        std::find(bodyA->ignored.begin(), bodyA->ignored.end(), bodyB) != bodyA->ignored.end()) {
        return false;
    }
    if (!isTrigger(a) && !isTrigger(b) && !isDynamic(a) && !isDynamic(b)) return false;
    return layers.anyCollide(layerBitsOf(a), layerBitsOf(b));
}

bool StaticPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // Parts of one body never meet; an object changes body only by being put into the
    // broadphase again, so such a pair can be kept out of the cache for good.
    const BodyRecord* bodyA = movingBody(a);
    const BodyRecord* bodyB = movingBody(b);
    return bodyA != bodyB;
}

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers)
    : btCollisionDispatcher(config), layers_(layers) {
    setNearCallback(filteredNearCallback);
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return pairWanted(a, b, layers_) && btCollisionDispatcher::needsCollision(a, b);
}

void installGlobalCallbacks() {
    gContactAddedCallback = onContactAdded;
    gCompoundChildShapePairCallback = childShapesCollide;
    gCompoundCompoundChildShapePairCallback = childShapesCollide;
}

}  // namespace ws::bullet
