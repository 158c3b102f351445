// The ground's painted look: the grain texture the terrain shader reads and what
// terrain vertices carry for it (cover, patches, openness).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Heightfield.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/TextureGenerator.h"

namespace ws {
namespace {

// Picks a colour channel by index so the loops below can measure any of them; an index other than
// 0, 1 or 2 reads alpha. The int result lets a difference of two channels go below zero before
// std::abs.
int channel(const Rgba8& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a; }

TEST(TerrainLayers, SameEveryTimeTileableAndKeepsTheRampsWeight) {
    auto a = TextureGenerator::generate("terrain_layers");
    auto b = TextureGenerator::generate("terrain_layers");
    ASSERT_TRUE(a && b);
    const Image& img = *a;
    ASSERT_EQ(img.width(), img.height());
    const int n = img.width();
    // Strides of 7 and 5 compare about one texel in 35, enough to notice a generator whose result
    // changes between calls.
    for (int y = 0; y < n; y += 7)
        for (int x = 0; x < n; x += 5) ASSERT_EQ(channel(img.at(x, y), 1), channel(b->at(x, y), 1));

    for (int k : {0, 1}) {  // ground and rock grain
        double sum = 0, seam = 0, inner = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) sum += channel(img.at(x, y), k);
        // Across the wrap the grain changes no more than between neighbours inside.
        for (int i = 0; i < n; ++i) {
            // The last column is set against the first and the last row against the first, as they
            // meet when the texture repeats.
            seam += std::abs(channel(img.at(n - 1, i), k) - channel(img.at(0, i), k)) +
                    std::abs(channel(img.at(i, n - 1), k) - channel(img.at(i, 0), k));
            // The same measure at the middle of the image gives the grain's ordinary change
            // between neighbours, the yardstick for the seam.
            inner += std::abs(channel(img.at(n / 2 - 1, i), k) - channel(img.at(n / 2, i), k)) +
                     std::abs(channel(img.at(i, n / 2 - 1), k) - channel(img.at(i, n / 2), k));
        }
        // Dividing by 255 brings the mean to 0..1, so the tolerance accepts average bytes from
        // about 102 to 153.
        const double mean = sum / (n * n) / 255.0;
        EXPECT_NEAR(mean, 0.5, 0.1) << "channel " << k << ": the shader's grain factor averages 1";
        // Each sum holds 2n differences, so the extra n allows half a level per pair. With n = 256
        // that is 512 pairs and a slack of 256, which keeps a very smooth grain from failing on
        // rounding.
        EXPECT_LT(seam, inner * 2.0 + n) << "channel " << k << " shows a seam where it tiles";
    }
    // Blue above 50 marks a flower texel. At n = 256 the share limits let through 656 to 7864 of
    // the 65536 texels: flowers must be there, but sparse.
    int flowers = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) flowers += img.at(x, y).b > 50;
    const double share = static_cast<double>(flowers) / (n * n);
    EXPECT_GT(share, 0.01);
    EXPECT_LT(share, 0.12);
}

TEST(TerrainCover, RockOnStepsSnowOnHighFlats) {
    // Both thresholds are set here, so the cases don't depend on the style's defaults. In the
    // result x is rock and y is snow.
    TerrainStyle s;
    s.rockSlope = 0.3f;
    s.snowLine = 0.7f;
    struct Case {
        const char* name;
        float h01, normalY, rock, snow;
    };
    // The last case settles which cover wins: height 0.95 is above the snow line of 0.7, yet a
    // normal as flat as 0.4 gives full rock and no snow.
    const Case cases[] = {
        {"valley meadow", 0.1f, 1.0f, 0, 0},
        {"cliff", 0.3f, 0.5f, 1, 0},
        {"high plateau", 0.95f, 1.0f, 0, 1},
        {"high cliff", 0.95f, 0.4f, 1, 0},
    };
    for (const Case& c : cases) {
        glm::vec2 cover = TerrainMesh::coverFor(s, c.h01, c.normalY);
        EXPECT_NEAR(cover.x, c.rock, 0.01) << c.name;
        EXPECT_NEAR(cover.y, c.snow, 0.01) << c.name;
    }
}

TEST(TerrainPatches, AverageOneVaryAndFollowTheSeed) {
    double sum = 0, lo = 10, hi = 0;
    int count = 0, differ = 0;
    for (float z = 0; z < 2000; z += 13)
        for (float x = 0; x < 2000; x += 13) {
            // Steps of 13 from 0 to 1989 give 154 positions an axis, 23716 samples in all. Seed 3
            // is the one measured; seed 4 serves for comparison.
            const float p = TerrainMesh::patchesAt(3, x, z);
            sum += p;
            lo = std::min<double>(lo, p);
            hi = std::max<double>(hi, p);
            differ += std::abs(p - TerrainMesh::patchesAt(4, x, z)) > 0.02f;
            ++count;
            // Exact equality is meant: the value may depend on seed and position alone, with
            // nothing carried over from the call for seed 4 in between.
            ASSERT_EQ(p, TerrainMesh::patchesAt(3, x, z));
        }
    EXPECT_NEAR(sum / count, 1.0, 0.05);
    EXPECT_GT(hi - lo, 0.25) << "patches must show";
    // More than half the samples must move by over 0.02 when the seed changes, so a seed that
    // alters just a few spots fails.
    EXPECT_GT(differ, count / 2);
}

TEST(TerrainMeshLook, HollowsAreDarkerThanRidgesAndCoverRidesInUv) {
    // A trough along x: low in the middle rows, high at both sides.
    Heightfield f;
    // 17 samples 4 apart span 64 units. Heights go in row by row: row 8 (z = 32) is the floor at
    // 0, row 4 (z = 16) is at 24 and the outer rows are at 48.
    f.columns = f.rows = 17;
    f.spacingX = f.spacingZ = 4;
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.columns; ++c) f.heights.push_back(std::abs(r - 8) * 6.0f);
    TerrainStyle s;
    // 17 samples make 16 cells a side, so the whole field fits the one chunk expected below.
    s.chunkCells = 16;
    auto chunks = TerrainMesh::build(f, s);
    ASSERT_EQ(chunks.size(), 1u);
    const MeshData& m = chunks[0].lods[0];
    // Both start at 0, so if no shoulder vertex is met the last check fails instead of passing
    // unnoticed.
    float floor = 0, shoulder = 0;
    for (const MeshVertex& v : m.vertices) {
        // Just the middle column is looked at, which keeps the field's left and right borders out
        // of the comparison.
        if (std::abs(v.position.x - 32) > 0.1f) continue;
        if (std::abs(v.position.z - 32) < 0.1f) floor = v.color.a;
        if (std::abs(v.position.z - 16) < 0.1f) shoulder = v.color.a;
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
    EXPECT_LT(floor, shoulder - 0.1f);
}

// A meadow slab's floor: tileable, the same every run, bright enough to carry its tint;
// autumn's own has warm ground with red undergrowth in it.
TEST(MeadowFloors, TileableSteadyAndAutumnHasItsColours) {
    for (const char* name : {"meadow_floor", "autumn_floor"}) {
        SCOPED_TRACE(name);
        auto a = TextureGenerator::generate(name), b = TextureGenerator::generate(name);
        ASSERT_TRUE(a && b);
        const Image& img = *a;
        const int n = img.width();
        ASSERT_EQ(n, img.height());
        double sum = 0, seam = 0, inner = 0;
        int red = 0, warm = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Rgba8 c = img.at(x, y);
                ASSERT_EQ(c.r, b->at(x, y).r);
                sum += (c.r + c.g + c.b) / 3.0;
                // Whole-number form of the ratio, with no rounding: r = 150, g = 100 gives 300 >
                // 300 and isn't counted, while r = 151 is.
                red += c.r * 2 > c.g * 3;  // r over 1.5 g
                // The strict g > b keeps pure grey out of the warm count.
                warm += c.r >= c.g && c.g > c.b;
            }
        for (int i = 0; i < n; ++i) {
            seam += std::abs(img.at(n - 1, i).g - img.at(0, i).g) + std::abs(img.at(i, n - 1).g - img.at(i, 0).g);
            // Green alone stands for the grain here, measured at the wrap and at the middle as for
            // the terrain layers.
            inner += std::abs(img.at(n / 2 - 1, i).g - img.at(n / 2, i).g) + std::abs(img.at(i, n / 2 - 1).g - img.at(i, n / 2).g);
        }
        EXPECT_LT(seam, inner * 2.0 + n) << "a seam where it tiles";
        const double mean = sum / (n * n) / 255.0, share = static_cast<double>(red) / (n * n);
        if (std::string(name) == "meadow_floor") {
            EXPECT_NEAR(mean, 0.85, 0.1);
            EXPECT_EQ(red, 0) << "grey, for the level's grass to tint";
        } else {
            EXPECT_NEAR(mean, 0.45, 0.15);
            EXPECT_GT(share, 0.03) << "red undergrowth";
            EXPECT_LT(share, 0.4);
            // Multiplying before dividing keeps the 60 percent limit exact to a texel in whole
            // numbers.
            EXPECT_GT(warm, n * n * 6 / 10) << "browns and ochres, not green";
        }
    }
}

}  // namespace
}  // namespace ws
