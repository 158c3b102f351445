#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/ProceduralMesh.h"
#include "engine/render/PropMeshes.h"
#include "tests/render/MeshChecks.h"

namespace ws {
namespace {

struct Prop {
    const char* name;
    glm::vec3 lo, hi;  // where every vertex must lie
};

const Prop kProps[] = {
    {"peak1", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},   {"peak2", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
    {"peak3", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},   {"pylon", {-0.65f, -0.5f, -0.55f}, {0.65f, 0.5f, 0.55f}},
    {"gondola", {-0.55f, -1, -0.55f}, {0.55f, 0.5f, 0.55f}}, {"canopy", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"waterfall", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.0f}},
};

TEST(PropMeshes, EachStaysInItsBoxFacesOutAndHasACoarserFarMesh) {
    for (const Prop& prop : kProps) {
        SCOPED_TRACE(prop.name);
        auto fine = procedural::builtin(prop.name, 0), coarse = procedural::builtin(prop.name, 1);
        ASSERT_TRUE(fine && coarse);
        EXPECT_LT(coarse->triangleCount(), fine->triangleCount());
        for (const MeshData* m : {&*fine, &*coarse}) {
            test::expectInside(*m, prop.lo, prop.hi);
            test::expectFacesOut(*m);
        }
    }
    EXPECT_FALSE(procedural::prop("peak4", 0));
    EXPECT_FALSE(procedural::prop("peak", 0));
}

TEST(PropMeshes, PeaksAreSnowyOnTopGreenerAtTheFootAndEachItsOwn) {
    auto a = procedural::prop("peak1", 0), b = procedural::prop("peak2", 0), again = procedural::prop("peak1", 0);
    ASSERT_TRUE(a && b && again);
    ASSERT_EQ(a->vertices.size(), again->vertices.size());
    bool differs = false;
    for (size_t i = 0; i < a->vertices.size(); ++i) {
        ASSERT_EQ(a->vertices[i].position, again->vertices[i].position);
        differs = differs || a->vertices[i].position != b->vertices[i].position;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(a->bounds().max.y, 1.0f, 1e-4f);
    float topBlue = 0, footGreen = 0;
    int top = 0, foot = 0;
    for (const MeshVertex& v : a->vertices) {
        if (v.position.y > 0.85f) topBlue += v.color.b, ++top;
        if (v.position.y < 0.05f) footGreen += v.color.g - v.color.r, ++foot;
    }
    ASSERT_GT(top, 0);
    ASSERT_GT(foot, 0);
    EXPECT_GT(topBlue / top, 0.85f) << "snow on the top";
    EXPECT_GT(footGreen / foot, 0.0f) << "green at the foot";
}

// The menu scrolls the waterfall's texture along v: v must run down the sheet.
TEST(PropMeshes, WaterfallsTextureRunsDownItsLength) {
    auto m = procedural::prop("waterfall", 0);
    ASSERT_TRUE(m);
    for (const MeshVertex& v : m->vertices) ASSERT_NEAR(v.uv.y, 0.5f - v.position.y, 1e-5f);
}

}  // namespace
}  // namespace ws
