// The heightfield's edge table filled cell by cell must hold exactly what Bullet's
// whole-field pass writes, or sliding would change with the order cells are reached.
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet/LazyEdgeHeightfield.h"

namespace ws {
namespace {

struct Field {
    int columns;
    int rows;
    btVector3 spacing;
    std::vector<float> heights;
};

// Ridges, a flat patch (planar edges) and a cliff (steep, convex and concave edges).
Field makeField(int columns, int rows, btVector3 spacing) {
    Field f{columns, rows, spacing, {}};
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            float h = 3.0f * std::sin(0.9f * static_cast<float>(x)) * std::cos(0.6f * static_cast<float>(z));
            if (x < 3 && z < 3) h = 1.0f;
            if (x == columns - 2) h += 25.0f;
            f.heights.push_back(h);
        }
    }
    return f;
}

bool sameInfo(const btTriangleInfo& a, const btTriangleInfo& b) {
    return a.m_flags == b.m_flags && a.m_edgeV0V1Angle == b.m_edgeV0V1Angle &&
           a.m_edgeV1V2Angle == b.m_edgeV1V2Angle && a.m_edgeV2V0Angle == b.m_edgeV2V0Angle;
}

struct FieldCase {
    int columns;
    int rows;
    btVector3 spacing;
};

class LazyEdges : public ::testing::TestWithParam<FieldCase> {};

TEST_P(LazyEdges, CellByCellMatchesTheWholeFieldPass) {
    const FieldCase c = GetParam();
    const Field f = makeField(c.columns, c.rows, c.spacing);
    const float low = -40.0f;
    const float high = 40.0f;

    btHeightfieldTerrainShape whole(f.columns, f.rows, f.heights.data(), low, high, 1, false);
    whole.setLocalScaling(f.spacing);
    whole.buildAccelerator();
    btTriangleInfoMap expected;
    btGenerateInternalEdgeInfo(&whole, &expected);
    ASSERT_GT(expected.size(), 0);

    bullet::LazyEdgeHeightfield lazy(f.columns, f.rows, f.heights.data(), low, high);
    lazy.setLocalScaling(f.spacing);
    lazy.buildAccelerator();
    auto* table = lazy.getTriangleInfoMap();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size(), 0) << "nothing is built before a contact asks";

    // Reached in a scattered order, some cells twice, both triangles of a cell asking.
    for (int z = f.rows - 2; z >= 0; --z) {
        for (int x = 0; x < f.columns - 1; ++x) {
            lazy.prepareEdges(2 * x + (z & 1), z);
            lazy.prepareEdges(2 * x, z);
        }
    }
    EXPECT_EQ(lazy.preparedCells(), (f.columns - 1) * (f.rows - 1));
    ASSERT_EQ(table->size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const btTriangleInfo* mine = table->find(expected.getKeyAtIndex(i));
        ASSERT_NE(mine, nullptr) << "entry " << i;
        EXPECT_TRUE(sameInfo(*mine, *expected.getAtIndex(i))) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LazyEdges,
                         ::testing::Values(FieldCase{9, 7, btVector3(1, 1, 1)},
                                           FieldCase{12, 9, btVector3(2.5f, 1.0f, 1.5f)},
                                           FieldCase{2, 2, btVector3(4, 1, 4)}));

TEST(LazyEdges, CellsOutsideTheFieldAreIgnored) {
    const Field f = makeField(5, 5, btVector3(1, 1, 1));
    bullet::LazyEdgeHeightfield lazy(f.columns, f.rows, f.heights.data(), -40.0f, 40.0f);
    lazy.prepareEdges(-2, 0);
    lazy.prepareEdges(0, -1);
    lazy.prepareEdges(8, 0);  // x = 4: past the last cell
    lazy.prepareEdges(0, 4);
    EXPECT_EQ(lazy.preparedCells(), 0);
    EXPECT_EQ(lazy.getTriangleInfoMap()->size(), 0);
}

// The walk under a box hands on the same triangles as Bullet's own, whether the box is
// skipped as lying above the ground or not.
class TriangleList : public btTriangleCallback {
public:
    std::vector<std::pair<int, int>> seen;
    void processTriangle(btVector3*, int partId, int index) override { seen.emplace_back(partId, index); }
};

TEST(LazyEdges, BoxesAboveTheGroundMeetNoTrianglesAndOthersTheSame) {
    const Field f = makeField(40, 33, btVector3(2.5f, 1.0f, 1.5f));  // more than one accelerator chunk
    btHeightfieldTerrainShape plain(f.columns, f.rows, f.heights.data(), -40.0f, 40.0f, 1, false);
    plain.setLocalScaling(f.spacing);
    plain.buildAccelerator();
    bullet::LazyEdgeHeightfield lazy(f.columns, f.rows, f.heights.data(), -40.0f, 40.0f);
    lazy.setLocalScaling(f.spacing);
    lazy.buildAccelerator();
    int skippedOnes = 0;
    for (float x = -60.0f; x <= 60.0f; x += 7.3f) {
        for (float z = -30.0f; z <= 30.0f; z += 5.9f) {
            for (float y = -45.0f; y <= 45.0f; y += 0.9f) {
                const btVector3 lo(x, y, z);
                const btVector3 hi(x + 1.5f, y + 1.0f, z + 2.0f);
                TriangleList a;
                TriangleList b;
                plain.processAllTriangles(&a, lo, hi);
                lazy.processAllTriangles(&b, lo, hi);
                ASSERT_EQ(a.seen, b.seen) << x << " " << y << " " << z;
                skippedOnes += a.seen.empty();
            }
        }
    }
    EXPECT_GT(skippedOnes, 0);
}

// A ray the terrain lets pass over (no cell walk) must be one Bullet's own walk finds
// no hit for: on flat, tilted, rippled and spiked ground, skimming it and far above it.
TEST(LazyEdges, RaysPassedOverMeetNoTriangle) {
    struct Hits : btTriangleRaycastCallback {
        Hits(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
        btScalar reportHit(const btVector3&, btScalar fraction, int, int) override {
            ++count;
            return fraction;
        }
        int count = 0;
    };
    enum class Ground { Flat, Tilted, Rippled, Spiked };
    for (const Ground ground : {Ground::Flat, Ground::Tilted, Ground::Rippled, Ground::Spiked}) {
        for (const btVector3 spacing : {btVector3(1, 1, 1), btVector3(31.25f, 1, 31.25f), btVector3(2, 1, 0.5f)}) {
            Field f = makeField(40, 33, spacing);
            for (int z = 0; z < f.rows; ++z) {
                for (int x = 0; x < f.columns; ++x) {
                    float& h = f.heights[static_cast<size_t>(z * f.columns + x)];
                    if (ground == Ground::Flat) h = 5.0f;
                    if (ground == Ground::Tilted) h = 0.8f * static_cast<float>(x) - 0.3f * static_cast<float>(z);
                    if (ground == Ground::Spiked && (x + 3 * z) % 7 == 0) h *= 9.0f;
                }
            }
            const auto [low, high] = std::minmax_element(f.heights.begin(), f.heights.end());
            bullet::LazyEdgeHeightfield field(f.columns, f.rows, f.heights.data(), *low - 1.0f, *high + 1.0f);
            field.setLocalScaling(spacing);
            const float middle = 0.5f * (*low + *high + 0.0f);  // the shape's frame is centred on its bounds
            std::mt19937 random(7);
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            const btVector3 half(0.5f * 39 * spacing.x(), 0, 0.5f * 32 * spacing.z());
            int passed = 0, hit = 0, piecesOnly = 0;
            for (int n = 0; n < 20000; ++n) {
                const float y = *low + (*high - *low) * unit(random) - middle + 8.0f * (unit(random) - 0.4f);
                const btVector3 from(half.x() * (2.4f * unit(random) - 1.2f), y, half.z() * (2.4f * unit(random) - 1.2f));
                const btVector3 way(8.0f * (unit(random) - 0.5f) * spacing.x(), 4.0f * (unit(random) - 0.5f),
                                    8.0f * (unit(random) - 0.5f) * spacing.z());
                // Every fourth ray a long one, over many blocks, for the piece-by-piece proof.
                const btVector3 to = from + way * (n % 4 == 0 ? 9.0f : 1.0f) * unit(random);
                Hits walk(from, to);
                field.performRaycast(&walk, from, to);
                hit += walk.count > 0 ? 1 : 0;
                const bool byBox = field.rayPassesAbove(from, to);
                const bool byPieces = field.segmentPassesAbove(from, to);
                // The pieces' boxes lie inside the whole box: what the box lets pass, they do too.
                if (byBox) {
                    EXPECT_TRUE(byPieces);
                }
                piecesOnly += byPieces && !byBox ? 1 : 0;
                if (!byPieces) continue;
                ++passed;
                EXPECT_EQ(walk.count, 0) << "from " << from.x() << " " << from.y() << " " << from.z() << " to "
                                         << to.x() << " " << to.y() << " " << to.z();
            }
            if (ground != Ground::Flat) {
                EXPECT_GT(piecesOnly, 0) << "long slanting rays the box alone stops";
            }
            EXPECT_GT(passed, 500) << "rays over the ground are let pass";
            EXPECT_GT(hit, 200) << "and many rays do meet the ground";
        }
    }
}

// A long ray's box covers many 4x4 blocks: their ranges stand in for the samples inside,
// and the samples round them are read one by one. One spike anywhere in the box (two
// cells to spare round the ray) must stop the ray from passing; one just outside must not.
TEST(LazyEdges, ALongRayIsStoppedByASpikeAnywhereUnderItsBox) {
    struct Case {
        const char* where;
        float fromX, fromZ, toX, toZ;  // in grid units
        int spikeX, spikeZ;
        bool passes;
    };
    // Along x at z 30.5: samples x 8..54, z 28..34. Diagonal: samples x 7..54, z 7..44.
    // To the last column: samples x 28..64, z 28..34.
    const Case cases[] = {
        {"straight, inside the blocks", 10.5f, 30.5f, 50.5f, 30.5f, 30, 30, false},
        {"straight, right strip", 10.5f, 30.5f, 50.5f, 30.5f, 54, 29, false},
        {"straight, rows below the blocks", 10.5f, 30.5f, 50.5f, 30.5f, 20, 34, false},
        {"straight, first sample", 10.5f, 30.5f, 50.5f, 30.5f, 8, 28, false},
        {"straight, past the end", 10.5f, 30.5f, 50.5f, 30.5f, 55, 30, true},
        {"straight, beside it", 10.5f, 30.5f, 50.5f, 30.5f, 30, 35, true},
        {"diagonal, left strip", 9.5f, 9.5f, 50.5f, 40.5f, 7, 20, false},
        {"diagonal, right strip", 9.5f, 9.5f, 50.5f, 40.5f, 54, 20, false},
        {"diagonal, first row", 9.5f, 9.5f, 50.5f, 40.5f, 20, 7, false},
        {"diagonal, last row", 9.5f, 9.5f, 50.5f, 40.5f, 20, 44, false},
        {"diagonal, corner", 9.5f, 9.5f, 50.5f, 40.5f, 54, 44, false},
        {"diagonal, left of it", 9.5f, 9.5f, 50.5f, 40.5f, 6, 20, true},
        {"diagonal, above it", 9.5f, 9.5f, 50.5f, 40.5f, 20, 6, true},
        {"diagonal, below it", 9.5f, 9.5f, 50.5f, 40.5f, 20, 45, true},
        {"to the last column, on it", 30.5f, 30.5f, 63.5f, 30.5f, 64, 31, false},
        {"to the last column, before it", 30.5f, 30.5f, 63.5f, 30.5f, 27, 31, true},
    };
    constexpr int kSize = 65;
    for (const Case& c : cases) {
        std::vector<float> heights(kSize * kSize, 0.0f);
        heights[static_cast<size_t>(c.spikeZ * kSize + c.spikeX)] = 50.0f;
        bullet::LazyEdgeHeightfield field(kSize, kSize, heights.data(), -1.0f, 51.0f);
        // Grid units to the shape's frame (centred on its bounds), one metre above the flat.
        auto local = [](float x, float z) { return btVector3(x - 32.0f, 1.0f - 25.0f, z - 32.0f); };
        EXPECT_EQ(field.rayPassesAbove(local(c.fromX, c.fromZ), local(c.toX, c.toZ)), c.passes) << c.where;
    }
}

}  // namespace
}  // namespace ws
