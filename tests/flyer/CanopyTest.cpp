/*
 * Checks the canopy's unfurl curves, which depend only on elapsed time and unfurl time, and the
 * mesh built for one suit. The curves are sampled at both ends, past the end and in small steps.
 * The mesh is measured by its extents.
 */
#include <gtest/gtest.h>

#include "game/flyer/CanopyMesh.h"
#include "game/flyer/Canopymodel.h"

namespace ws {
namespace {

TEST(Canopy, UnfurlFoldsDownFirstAndEndsOpenAndFull) {
    EXPECT_NEAR(Canopymodel::foldAt(0, 0.8f), 80.0f, 1e-4f);
    EXPECT_NEAR(Canopymodel::foldAt(0.8f, 0.8f), 0.0f, 1e-4f);
    EXPECT_NEAR(Canopymodel::foldAt(5, 0.8f), 0.0f, 1e-4f);
    EXPECT_NEAR(Canopymodel::fillAt(0, 0.8f), 0.0f, 1e-6f);
    EXPECT_NEAR(Canopymodel::fillAt(0.8f, 0.8f), 1.0f, 1e-6f);
    // Starting below zero lets the first sample pass. Equal neighbours are allowed, so the fill
    // may pause but never shrink.
    float last = -1;
    for (float t = 0; t <= 0.8f; t += 0.05f) {
        EXPECT_GE(Canopymodel::fillAt(t, 0.8f), last);
        last = Canopymodel::fillAt(t, 0.8f);
    }
    EXPECT_EQ(Canopymodel::foldAt(0.3f, 0), 0.0f);  // no unfurl time: open at once
}

TEST(Canopy, CellsAboveLinesDownToTheShoulders) {
    // The same suit is built twice so that the loop can demand exactly equal positions: the
    // generator must be deterministic.
    const SkinnedMesh a = makeCanopyMesh(suits()[1]), b = makeCanopyMesh(suits()[1]);
    ASSERT_EQ(a.skins.size(), a.mesh.vertices.size());
    ASSERT_EQ(a.mesh.vertices.size(), b.mesh.vertices.size());
    float lowest = 1e9f, highest = -1e9f, left = 0, right = 0;
    for (size_t i = 0; i < a.mesh.vertices.size(); ++i) {
        const Vec3& p = a.mesh.vertices[i].position;
        ASSERT_EQ(p, b.mesh.vertices[i].position);
        ASSERT_LT(a.skins[i].bone0, canopyrig::Count);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_NEAR(lowest, 0.55f, 0.01f);  // the risers
    EXPECT_GT(highest, 6.0f);
    EXPECT_NEAR(right - left, 7.2f, 0.4f);  // the span, a little more over the arched top
    for (std::uint32_t i : a.mesh.indices) ASSERT_LT(i, a.mesh.vertices.size());
}

}  // namespace
}  // namespace ws
