#pragma once
// Checks every generated mesh must pass, shared by the mesh generators' tests.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/MeshData.h"

namespace ws::test {

// Each triangle's winding agrees with its first vertex's normal, so it faces out.
inline void expectFacesOut(const MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const glm::vec3 n = glm::cross(m.vertices[m.indices[i + 1]].position - a.position,
                                       m.vertices[m.indices[i + 2]].position - a.position);
        ASSERT_GT(glm::dot(n, a.normal), 0.0f) << "winding and normal disagree at triangle " << i / 3;
    }
}

// Every vertex lies in the box [lo, hi] (to 1e-4).
inline void expectInside(const MeshData& m, const glm::vec3& lo, const glm::vec3& hi) {
    for (const MeshVertex& v : m.vertices)
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(v.position, lo - 1e-4f)) &&
                    glm::all(glm::lessThanEqual(v.position, hi + 1e-4f)))
            << v.position.x << " " << v.position.y << " " << v.position.z;
}

}  // namespace ws::test
