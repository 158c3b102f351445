/*
 * Holds the scenery meshes that are generated in code to the shapes the game counts on. A table
 * gives the box for each mesh, and one loop runs every row at both detail levels through the
 * shared box and facing checks. The other tests look at single meshes: the peaks' colours, the
 * waterfall's texture direction, the spur's top and ledges. Each test builds its meshes afresh by
 * name, so the tests share only the constant table and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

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

// The boxes are in each mesh's own space and differ in where y = 0 lies: the peaks stand on it,
// the spur hangs below it, the pylon and canopy are centred on it.
const Prop kProps[] = {
    {"peak1", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},   {"peak2", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
    {"peak3", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},   {"pylon", {-0.65f, -0.5f, -0.55f}, {0.65f, 0.5f, 0.55f}},
    {"gondola", {-0.55f, -1, -0.55f}, {0.55f, 0.5f, 0.55f}}, {"canopy", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"waterfall", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.0f}},
    {"spur", {-80, -150, -80}, {80, 0, 4}},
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
        // Building one name twice must give exactly the same positions, while peak1 and peak2 need
        // to differ in only one of them.
        ASSERT_EQ(a->vertices[i].position, again->vertices[i].position);
        differs = differs || a->vertices[i].position != b->vertices[i].position;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(a->bounds().max.y, 1.0f, 1e-4f);
    float topBlue = 0, footGreen = 0;
    int top = 0, foot = 0;
    for (const MeshVertex& v : a->vertices) {
        // The comma keeps the sum and the count under the one if, so the means below divide by the
        // vertices really added.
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

// The menu's character stands on the spur's top, at the mark and the suit page's mark: the
// top there is flat at y = 0 with nothing above it; down the spur, beds stand out as ledges.
TEST(PropMeshes, SpurHasAFlatTopUnderTheMarksAndLedgesDownItsBeds) {
    auto m = procedural::prop("spur", 0);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->bounds().max.y, 0.0f, 1e-5f);
    EXPECT_NEAR(m->bounds().min.y, -150.0f, 1e-3f);
    auto under = [&](glm::vec2 mark) {  // an up-facing triangle at y = 0 under the mark
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            const glm::vec3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                            c = m->vertices[m->indices[i + 2]].position;
            if (m->vertices[m->indices[i]].normal.y < 0.999f || std::abs(a.y) + std::abs(b.y) + std::abs(c.y) > 1e-5f) continue;
            // Twice the signed area of p, q, r seen from above; its sign tells on which side of
            // the edge from p to q the point r lies.
            auto cross = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
            const float d1 = cross({a.x, a.z}, {b.x, b.z}, mark), d2 = cross({b.x, b.z}, {c.x, c.z}, mark),
                        d3 = cross({c.x, c.z}, {a.x, a.z}, mark);
            // One sign on all three edges means inside. Either sign will do, so winding does not
            // matter, and zero counts, so a mark on a shared edge is still found.
            if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
        }
        return false;
    };
    for (glm::vec2 mark : {glm::vec2(0, 0), glm::vec2(1.35f, -1.2f), glm::vec2(0, 0.5f)}) EXPECT_TRUE(under(mark)) << mark.x << ", " << mark.y;
    // Up-facing rims at many depths: the beds read as ledges, not one smooth column.
    std::set<int> ledges;
    // Rounding to whole metres merges nearby vertices: -11.8 and -12.4 both give -12 and count
    // once. Heights above -1 are left out so the flat top adds nothing.
    for (const MeshVertex& v : m->vertices)
        if (v.normal.y > 0.9f && v.position.y < -1.0f) ledges.insert(static_cast<int>(std::round(v.position.y)));
    EXPECT_GE(ledges.size(), 8u);
}

}  // namespace
}  // namespace ws
