#pragma once
// Continuous collision for bodies. Bullet's own only works for bodies whose shape is
// convex, and ours are compounds, so after each step a fast body sweeps a sphere from
// where it was to where it went and stops at the first solid it would have passed.
// Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/bullet/BulletRecords.h"

namespace ws::bullet {

// `from` is the body's transform before the step. Does nothing for kinematic bodies,
// for motion below the body's threshold, or for motion along or away from a surface.
void clampFastMotion(btCollisionWorld& world, const LayerMatrix& layers, BodyRecord& body, const btTransform& from);

}  // namespace ws::bullet
