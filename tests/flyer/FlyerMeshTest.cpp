/*
 * Checks the generated flyer meshes: valid indices and skin weights, repeatable output, distinct
 * suits, wings that fold by flex channel, and the cache that shares finished meshes. Meshes are
 * compared vertex by vertex or run through skinMesh with chosen flex amounts.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/flyer/FlyerMesh.h"
#include "game/flyer/FlyerRig.h"

namespace ws {
namespace {

// A failed ASSERT here leaves only this helper, so the calling test carries on with its own
// checks.
void expectWellFormed(const SkinnedMesh& m) {
    ASSERT_EQ(m.skins.size(), m.mesh.vertices.size());
    ASSERT_EQ(m.mesh.indices.size() % 3, 0u);
    for (std::uint32_t i : m.mesh.indices) ASSERT_LT(i, m.mesh.vertices.size());
    for (const SkinnedMesh::Skin& s : m.skins) {
        ASSERT_LT(s.bone0, rig::Count);
        ASSERT_LT(s.bone1, rig::Count);
        ASSERT_GE(s.weight1, 0.0f);
        ASSERT_LE(s.weight1, 1.0f);
    }
}

TEST(FlyerMesh, EverySuitIsWellFormedAndTheSameEveryTime) {
    for (const Suit& suit : suits()) {
        const SkinnedMesh a = makeFlyerMesh(suit), b = makeFlyerMesh(suit);
        expectWellFormed(a);
        ASSERT_EQ(a.mesh.vertices.size(), b.mesh.vertices.size());
        for (size_t i = 0; i < a.mesh.vertices.size(); ++i) {
            ASSERT_EQ(a.mesh.vertices[i].position, b.mesh.vertices[i].position);
            ASSERT_EQ(a.mesh.vertices[i].color, b.mesh.vertices[i].color);
        }
        // Small enough for a phone: a few thousand triangles.
        EXPECT_LT(a.mesh.triangleCount(), 6000u) << suit.name;
    }
}

TEST(FlyerMesh, FiveSuitsWithNamesLinesAndTheirOwnColours) {
    ASSERT_EQ(suits().size(), 5u);
    std::set<std::string> names;
    std::set<std::vector<float>> palettes;
    for (const Suit& suit : suits()) {
        EXPECT_FALSE(suit.line.empty()) << suit.name;
        names.insert(suit.name);
        // The first 1000 vertices, three floats each, serve as the suit's colour signature. Two
        // suits with the same colours there would collapse into one set entry and fail the count
        // of five.
        std::vector<float> colours;
        for (const MeshVertex& v : makeFlyerMesh(suit).mesh.vertices)
            if (colours.size() < 3000) colours.insert(colours.end(), {v.color.r, v.color.g, v.color.b});
        palettes.insert(colours);
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(palettes.size(), 5u);
    // Suit numbers out of range clamp to the nearest end: -3 gives the first suit and 99 the last.
    EXPECT_EQ(suit(-3).name, suits()[0].name);
    EXPECT_EQ(suit(99).name, suits()[4].name);
}

TEST(FlyerMesh, MembranesSpanArmsToBodyAndLegsAndFoldByTheirChannel) {
    const SkinnedMesh with = makeFlyerMesh(suits()[0], true), without = makeFlyerMesh(suits()[0], false);
    EXPECT_GT(with.mesh.triangleCount(), without.mesh.triangleCount());
    for (const SkinnedMesh::Skin& s : without.skins) EXPECT_EQ(s.flexChannel, 0);

    // Folding the left wing moves only its vertices, toward the arm (up, in the rest pose).
    std::vector<Mat4> rest(rig::Count, Mat4(1.0f));
    // Identity bone matrices keep the body at rest, so any difference between the two results
    // comes from the flex amounts alone.
    MeshData flat, folded;
    skinMesh(with, rest, {0, 0, 0, 0}, flat);
    skinMesh(with, rest, {0, 0.6f, 0, 0}, folded);
    int moved = 0;
    for (size_t i = 0; i < with.skins.size(); ++i) {
        const Vec3 d = folded.vertices[i].position - flat.vertices[i].position;
        if (with.skins[i].flexChannel != flyerflex::LeftWing) {
            // Exact equality is intended: vertices on other channels get the same inputs in both
            // runs.
            ASSERT_EQ(d, Vec3(0)) << i;
            continue;
        }
        EXPECT_LT(flat.vertices[i].position.x, 0.0f);  // the left wing is on the left
        EXPECT_GE(d.y, -1e-5f);
        // Wing vertices near the body may barely move, so only clear shifts are counted and a
        // minimum number of them is required below.
        if (glm::length(d) > 0.01f) ++moved;
    }
    EXPECT_GT(moved, 20);
    bool legWing = false;
    for (const SkinnedMesh::Skin& s : with.skins) legWing |= s.flexChannel == flyerflex::LegWing;
    EXPECT_TRUE(legWing);
}

TEST(FlyerMesh, TheCacheSharesOneMeshPerSuitAndWings) {
    FlyerMeshCache cache;
    // Both the suit and the wings flag select the entry, so changing either must give a different
    // mesh.
    EXPECT_EQ(cache.flyer(2, true), cache.flyer(2, true));
    EXPECT_NE(cache.flyer(2, true), cache.flyer(2, false));
    EXPECT_NE(cache.flyer(1, true), cache.flyer(2, true));
    EXPECT_EQ(cache.flyer(7, true), cache.flyer(4, true));  // clamped
}

}  // namespace
}  // namespace ws
