/*
 * Builds scenery meshes by name and checks their geometry: feet on y = 0, heights within bounds,
 * outward faces, unit normals and a far level with fewer triangles. The first test walks the whole
 * name list at both levels, and the second measures the rocks' volume. The last calls the scenery
 * builder directly, to see that a name repeats its mesh and that unknown names give none.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/ProceduralMesh.h"
#include "engine/render/SceneryMeshes.h"
#include "tests/render/MeshChecks.h"

namespace ws {
namespace {

const char* const kNames[] = {"conifer1", "conifer2", "conifer3", "larch1", "larch3", "broadleaf1", "broadleaf2",
                              "autumnleaf1", "autumnleaf2",
                              "rock1", "rock2", "rock3", "grass_tuft", "grass_patch"};

TEST(SceneryMeshes, EachStandsOnTheGroundFacesOutAndHasACoarserFarMesh) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        auto fine = procedural::builtin(name, 0), coarse = procedural::builtin(name, 1);
        ASSERT_TRUE(fine && coarse);
        EXPECT_LT(coarse->triangleCount(), fine->triangleCount());
        Bounds b = fine->bounds();
        EXPECT_NEAR(b.min.y, 0.0f, 0.02f) << "stands on y = 0";
        EXPECT_GT(b.max.y, 0.5f);
        EXPECT_LT(b.max.y, 1.05f);
        test::expectFacesOut(*fine);
        for (const MeshVertex& v : fine->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
}

TEST(SceneryMeshes, RocksAreClosedAndOutward) {
    for (const char* name : {"rock1", "rock2", "rock3"}) {
        auto m = procedural::builtin(name, 0);
        ASSERT_TRUE(m);
        // Signed volume from the triangles: positive when every face looks out.
        double volume = 0;
        const glm::vec3 c = m->bounds().center();
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            glm::vec3 a = m->vertices[m->indices[i]].position - c, b = m->vertices[m->indices[i + 1]].position - c,
                      d = m->vertices[m->indices[i + 2]].position - c;
            // A triangle and the centre span a tetrahedron of this signed volume. With a, b, d =
            // x, y, z unit vectors it is 1/6; swapping b and d, as in a face wound inwards, gives
            // -1/6.
            volume += glm::dot(a, glm::cross(b, d)) / 6.0;
        }
        EXPECT_GT(volume, 0.1) << name;
    }
}

TEST(SceneryMeshes, SameNameSameMeshOtherNumberOtherShape) {
    auto a = procedural::scenery("conifer2", 0), b = procedural::scenery("conifer2", 0);
    auto c = procedural::scenery("conifer3", 0);
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(a->vertices.size(), b->vertices.size());
    for (size_t i = 0; i < a->vertices.size(); ++i) ASSERT_EQ(a->vertices[i].position, b->vertices[i].position);
    bool differs = a->vertices.size() != c->vertices.size();
    // Runs only when the vertex counts match, since differs is already true otherwise, so c is
    // never indexed past its end.
    for (size_t i = 0; !differs && i < a->vertices.size(); ++i) differs = a->vertices[i].position != c->vertices[i].position;
    EXPECT_TRUE(differs);
    for (const char* bad : {"conifer0", "conifer4", "rock", "broadleaf12", "tree"}) {
        EXPECT_FALSE(procedural::scenery(bad, 0)) << bad;
    }
}

}  // namespace
}  // namespace ws
