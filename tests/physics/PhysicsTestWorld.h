/*
 * Fills the descriptors that PhysicsWorld takes and builds simple mesh and height data for tests.
 * A body made here has no collider yet, so a test creates the body first and passes its id to
 * attach, while staticBox leaves the body unset and gives a collider that stands alone. The shape
 * builders touch no world and just return data.
 */
#pragma once
// Small helpers to build scenes in a real PhysicsWorld.
#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace ws::test {

constexpr float kStep = 0.02f;

inline PhysicsPose at(float x, float y, float z, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    return PhysicsPose{glm::vec3(x, y, z), rotation};
}

// `half` holds half extents: (0.5, 3, 3) makes a box 1 x 6 x 6 around the pose.
inline ColliderId staticBox(PhysicsWorld& w, PhysicsPose pose, glm::vec3 half, int layer = 0, bool trigger = false) {
    ColliderDesc d;
    d.shape = BoxShape{half};
    d.pose = pose;
    d.layer = layer;
    d.isTrigger = trigger;
    return w.createCollider(d);
}

inline ColliderId attach(PhysicsWorld& w, BodyId body, ColliderShape shape, PhysicsPose offset = {},
                         bool trigger = false, int layer = 0) {
    ColliderDesc d;
    d.shape = std::move(shape);
    d.pose = offset;
    d.body = body;
    d.isTrigger = trigger;
    d.layer = layer;
    return w.createCollider(d);
}

inline BodyId body(PhysicsWorld& w, PhysicsPose pose, bool kinematic = false, bool gravity = true, float mass = 1.0f) {
    BodyDesc d;
    d.pose = pose;
    d.kinematic = kinematic;
    d.useGravity = gravity;
    d.mass = mass;
    return w.createBody(d);
}

// A flat grid of `cells` x `cells` squares of `size` metres at height y, two triangles each.
inline MeshShape flatGrid(int cells, float size, float y) {
    MeshShape m;
    // Runs to `cells` inclusive, since n squares need n + 1 vertices a side: 2 cells give 9
    // vertices and 8 triangles.
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) m.vertices.emplace_back(x * size, y, z * size);
    }
    // Must match the order above, x fastest: with 2 cells, (1, 2) is 2 * 3 + 1 = 7.
    const auto index = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Both triangles are wound so that their normals point to +y for a positive size.
            m.indices.insert(m.indices.end(), {index(x, z), index(x, z + 1), index(x + 1, z)});
            m.indices.insert(m.indices.end(), {index(x + 1, z), index(x, z + 1), index(x + 1, z + 1)});
        }
    }
    return m;
}

// Heights from f(x, z) in metres, sampled every `spacing` metres.
template <class F>
HeightfieldShape heightfield(int columns, int rows, float spacing, F f) {
    HeightfieldShape h;
    h.columns = columns;
    h.rows = rows;
    h.spacingX = h.spacingZ = spacing;
    for (int z = 0; z < rows; ++z) {
        // Row by row with x fastest. The samples span (columns - 1) * spacing, so 5 columns at 2 m
        // cover 8 m.
        for (int x = 0; x < columns; ++x) h.heights.push_back(f(x * spacing, z * spacing));
    }
    return h;
}

inline int countEvents(const std::vector<TriggerEvent>& events, TriggerPhase phase) {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const TriggerEvent& e) { return e.phase == phase; }));
}

}  // namespace ws::test
