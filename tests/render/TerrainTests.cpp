/*
 * Checks the ground from height samples to drawn triangles: a recipe or a grey picture fills a
 * Heightfield, heightAt answers between its samples, and TerrainMesh cuts the field into chunks
 * with coarser levels. The chunk tests build from one small generated field and take its sizes and
 * heightAt as the reference, which ties the drawn surface to the queried one. Colours and the
 * choice of level are checked as plain functions of numbers.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/Heightfield.h"
#include "engine/render/TerrainGenerator.h"
#include "engine/render/TerrainMesh.h"

namespace ws {
namespace {

// Takes the heights in storage order, row by row: h10 is column 1 of row 0, h01 is column 0 of row
// 1.
Heightfield grid2x2(float h00, float h10, float h01, float h11) {
    Heightfield f;
    f.columns = f.rows = 2;
    f.spacingX = f.spacingZ = 1;
    f.heights = {h00, h10, h01, h11};
    return f;
}

struct HeightCase {
    float x, z, expected;
};

TEST(Heightfield, HeightAtFollowsTheSharedTriangleSplit) {
    // Only the far corner is raised: the lower-left triangle stays flat, the
    // upper-right one ramps; a bilinear patch would differ at every inner point.
    Heightfield f = grid2x2(0, 0, 0, 4);
    // The split runs along x + z = 1. Up to it the height is 0, beyond it 4 * (x + z - 1), so
    // (0.75, 0.75) gives 2, where a bilinear patch would give 4 * 0.75 * 0.75 = 2.25.
    const HeightCase cases[] = {
        {0, 0, 0}, {1, 1, 4}, {0.25f, 0.25f, 0}, {0.5f, 0.5f, 0}, {0.75f, 0.75f, 2}, {1, 0.5f, 2}, {0.9f, 0.9f, 3.2f},
        {-5, -5, 0}, {9, 9, 4},  // clamped to the edges
    };
    for (const HeightCase& c : cases) EXPECT_NEAR(f.heightAt(c.x, c.z), c.expected, 1e-5f) << c.x << "," << c.z;
}

TEST(Heightfield, IndexingIsRowMajorAlongZ) {
    Heightfield f = grid2x2(1, 2, 3, 4);
    // Unequal spacings make swapped axes show up in the heights and sizes below.
    f.spacingX = 10;
    f.spacingZ = 20;
    EXPECT_FLOAT_EQ(f.at(1, 0), 2);  // column 1 is +x
    EXPECT_FLOAT_EQ(f.at(0, 1), 3);  // row 1 is +z
    EXPECT_FLOAT_EQ(f.heightAt(10, 0), 2);
    EXPECT_FLOAT_EQ(f.heightAt(0, 20), 3);
    EXPECT_FLOAT_EQ(f.sizeX(), 10);
    EXPECT_FLOAT_EQ(f.sizeZ(), 20);
}

TEST(Heightfield, ValidRejectsMismatchedData) {
    Heightfield f = grid2x2(0, 0, 0, 0);
    EXPECT_TRUE(f.valid());
    // Leaves three heights for a 2 x 2 grid.
    f.heights.pop_back();
    EXPECT_FALSE(f.valid());
    Heightfield g = grid2x2(0, 0, 0, 0);
    g.spacingX = 0;
    EXPECT_FALSE(g.valid());
}

TEST(TerrainGenerator, SameRecipeSameHeightsAndSeedMatters) {
    TerrainRecipe r;
    r.resolution = 65;
    Heightfield a = TerrainGenerator::generate(r), b = TerrainGenerator::generate(r);
    EXPECT_EQ(a.heights, b.heights);
    r.seed = 2;
    Heightfield c = TerrainGenerator::generate(r);
    EXPECT_NE(a.heights, c.heights);
    EXPECT_TRUE(a.valid());
    EXPECT_NEAR(a.sizeX(), r.size, 1e-3f);
}

TEST(TerrainGenerator, StaysInRangeAndFallsAlongZ) {
    TerrainRecipe r;
    r.resolution = 65;
    r.heightScale = 200;
    r.slope = 0.6f;
    Heightfield f = TerrainGenerator::generate(r);
    EXPECT_GE(f.minHeight(), 0.0f);
    EXPECT_LE(f.maxHeight(), r.heightScale);
    EXPECT_GT(f.maxHeight() - f.minHeight(), r.heightScale * 0.3f);
    auto rowMean = [&](int row) {
        float s = 0;
        for (int c = 0; c < f.columns; ++c) s += f.at(c, row);
        return s / static_cast<float>(f.columns);
    };
    // Means over a whole row even out the bumps and leave the slope. Of 65 rows, row 2 must lie
    // more than 200 * 0.3 = 60 above row 62.
    EXPECT_GT(rowMean(2), rowMean(f.rows - 3) + r.heightScale * 0.3f);
}

TEST(TerrainGenerator, LoadsGreyPngTopRowFirst) {
    // 3 x 2 picture: top row 0, 255, 0; bottom row 51 everywhere.
    const unsigned char px[] = {0, 255, 0, 51, 51, 51};
    std::string path = (std::filesystem::temp_directory_path() / "ws_render_heights.png").string();
    ASSERT_TRUE(stbi_write_png(path.c_str(), 3, 2, 1, px, 3));
    std::optional<Heightfield> f = TerrainGenerator::loadPng(path, 100.0f, 50.0f);
    // Removed before the result is checked, so a failed load does not leave the picture behind.
    std::remove(path.c_str());
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->columns, 3);
    EXPECT_EQ(f->rows, 2);
    // The 100 is the width of the whole field: three columns make two cells of 50, and along z two
    // rows make one cell of 100.
    EXPECT_FLOAT_EQ(f->spacingX, 50.0f);
    EXPECT_FLOAT_EQ(f->spacingZ, 100.0f);
    // Grey 255 maps to the full height of 50, so 51 in the bottom row gives 51 / 255 * 50 = 10.
    EXPECT_NEAR(f->at(1, 0), 50.0f, 1e-3f);
    EXPECT_NEAR(f->at(0, 0), 0.0f, 1e-3f);
    EXPECT_NEAR(f->at(2, 1), 10.0f, 1e-3f);
}

TEST(TerrainGenerator, MissingFileIsReportedWithItsPath) {
    // Must exist before the load, so that it catches the error logged there.
    LogCapture log;
    EXPECT_FALSE(TerrainGenerator::loadPng("/nonexistent/heights.png", 10, 10).has_value());
    EXPECT_TRUE(log.contains(LogLevel::Error, "/nonexistent/heights.png"));
}

Heightfield smallTerrain() {
    TerrainRecipe r;
    r.resolution = 70;  // not a multiple of the chunk size: the last chunks are partial
    r.size = 690;
    r.heightScale = 150;
    return TerrainGenerator::generate(r);
}

TEST(TerrainMesh, ChunksCoverTheWholeField) {
    Heightfield f = smallTerrain();
    TerrainStyle style;
    style.chunkCells = 16;
    std::vector<TerrainChunk> chunks = TerrainMesh::build(f, style);
    ASSERT_EQ(chunks.size(), 25u);  // 69 cells: 16 + 16 + 16 + 16 + 5 per side
    float area = 0;
    for (const TerrainChunk& c : chunks) {
        ASSERT_FALSE(c.lods.empty());
        // Adds up the footprints: a gap would lower the sum and a chunk laid twice would raise it,
        // against 690 * 690 = 476100 for the whole field.
        area += (c.bounds.max.x - c.bounds.min.x) * (c.bounds.max.z - c.bounds.min.z);
        EXPECT_GE(c.bounds.min.x, -1e-3f);
        EXPECT_LE(c.bounds.max.x, f.sizeX() + 1e-3f);
        for (size_t l = 1; l < c.lods.size(); ++l) EXPECT_LT(c.lods[l].triangleCount(), c.lods[l - 1].triangleCount());
    }
    EXPECT_NEAR(area, f.sizeX() * f.sizeZ(), 1.0f);
}

// The drawn surface is the one physics uses: every full-detail triangle's
// height at a random point inside it matches Heightfield::heightAt.
TEST(TerrainMesh, FullDetailSurfaceMatchesHeightAt) {
    Heightfield f = smallTerrain();
    std::vector<TerrainChunk> chunks = TerrainMesh::build(f, TerrainStyle{});
    // A fixed seed picks the same points on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0.05f, 0.95f);
    int checked = 0;
    for (const TerrainChunk& c : chunks) {
        const MeshData& m = c.lods[0];
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                      d = m.vertices[m.indices[t + 2]].position;
            glm::vec3 n = glm::cross(b - a, d - a);
            // Comparing n.y with the normal's length makes the test independent of triangle size.
            // It also skips faces that look down, which the count at the end guards against.
            if (n.y <= 1e-3f * glm::length(n)) continue;  // skirts hang vertically
            float s = unit(rng), r = unit(rng);
            // s and r span the parallelogram of the two edges. A point in its far half is mirrored
            // back into the triangle: 0.9 and 0.6 become 0.1 and 0.4.
            if (s + r > 1) {
                s = 1 - s;
                r = 1 - r;
            }
            glm::vec3 p = a + (b - a) * s + (d - a) * r;
            ASSERT_NEAR(f.heightAt(p.x, p.z), p.y, 1e-2f);
            ++checked;
        }
    }
    // The field has 69 x 69 cells of two triangles each, 9522 in all. Asking for more than half
    // keeps the loop from passing because it skipped nearly everything.
    EXPECT_GT(checked, 69 * 69);
}

// Skirts hang only from borders shared with another chunk and face out of their
// chunk, so a crack shows the neighbour's skirt and back faces are never drawn.
TEST(TerrainMesh, SkirtsFaceOutOfInnerBordersOnly) {
    Heightfield f = smallTerrain();
    TerrainStyle style;
    style.chunkCells = 32;  // 3 x 3 chunks
    std::vector<TerrainChunk> chunks = TerrainMesh::build(f, style);
    ASSERT_EQ(chunks.size(), 9u);
    for (const TerrainChunk& c : chunks) {
        const MeshData& m = c.lods[0];
        glm::vec3 centre = (c.bounds.min + c.bounds.max) * 0.5f;
        bool sides[4] = {false, false, false, false};  // -x, +x, -z, +z
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                      d = m.vertices[m.indices[t + 2]].position;
            glm::vec3 n = glm::cross(b - a, d - a);
            // The reverse of the filter in the test above: only upright triangles, the skirts, go
            // on.
            if (std::abs(n.y) > 1e-3f * glm::length(n)) continue;
            glm::vec3 mid = (a + b + d) / 3.0f;
            glm::vec2 out{mid.x - centre.x, mid.z - centre.z};
            // out points from the chunk's centre to the triangle, so a positive dot product means
            // the normal looks away from the chunk.
            ASSERT_GT(n.x * out.x + n.z * out.y, 0.0f) << "skirt faces into its chunk";
            // The larger horizontal part of the normal tells which border the skirt hangs from.
            if (std::abs(n.x) > std::abs(n.z)) {
                sides[n.x < 0 ? 0 : 1] = true;
            } else {
                sides[n.z < 0 ? 2 : 3] = true;
            }
        }
        // A side has a skirt exactly when its border is not the field's own edge. Cells are 690 /
        // 69 = 10 wide, so a margin of 1 tells the edge from the next border inside.
        EXPECT_EQ(sides[0], c.bounds.min.x > 1.0f);
        EXPECT_EQ(sides[1], c.bounds.max.x < f.sizeX() - 1.0f);
        EXPECT_EQ(sides[2], c.bounds.min.z > 1.0f);
        EXPECT_EQ(sides[3], c.bounds.max.z < f.sizeZ() - 1.0f);
    }
}

TEST(TerrainMesh, ColoursFollowHeightAndSlope) {
    TerrainStyle s;
    glm::vec4 valley = TerrainMesh::colorFor(s, 0.0f, 1.0f);
    glm::vec4 peak = TerrainMesh::colorFor(s, 1.0f, 1.0f);
    // The last argument is 1 for level ground. At 0.3 the slope must win outright and leave no
    // trace of the height's colour.
    glm::vec4 cliff = TerrainMesh::colorFor(s, 0.3f, 0.3f);
    EXPECT_NEAR(glm::distance(valley, s.lowColor), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(peak, s.snowColor), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(cliff, s.rockColor), 0.0f, 1e-4f);
}

TEST(TerrainMesh, LevelOfDetailCoarsensWithDistance) {
    const struct {
        float distance;
        // Both sides of the first limit at 100 are tried, and with four levels the result stops at
        // 3 however far the chunk is.
        int level;
    } cases[] = {{0, 0}, {99, 0}, {101, 1}, {250, 2}, {500, 3}, {5000, 3}};
    for (const auto& c : cases) EXPECT_EQ(TerrainMesh::chooseLod(c.distance, 100, 4), c.level) << c.distance;
    // With a single level there is nothing coarser to pick, so any distance must give index 0.
    EXPECT_EQ(TerrainMesh::chooseLod(1e6f, 100, 1), 0);
}

}  // namespace
}  // namespace ws
