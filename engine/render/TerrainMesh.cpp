/*
 * Cuts a height grid into chunks and builds each one as several meshes at growing sample strides.
 * build measures the height range of the whole field once and passes it to buildChunkLevel, which
 * samples the grid, shades each vertex through colorFor, coverFor and patchesAt, and hangs skirts
 * from borders inside the field. Vertices stay in the field's own coordinates and their colour
 * depends on the field alone, so chunks and levels agree at the samples they share. chooseLod
 * turns a viewing distance into an index among those levels.
 */
#include "engine/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace ws {

namespace {

// Needs a < b, since equal edges would divide by zero; the calls here use bands 0.08 to 0.16 wide.
float smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Smooth value noise in [0, 1], from a hash of the lattice corners.
float hash(int seed, int x, int z) {
    // Unsigned arithmetic wraps, so negative lattice coordinates hash like any others.
    std::uint32_t h = static_cast<std::uint32_t>(seed) * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // 24 bits fit a float exactly, so the quotient can reach 0 and 1 but not pass them.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float valueNoise(int seed, float x, float z) {
    // floor keeps the fractions in 0..1 below zero too: -0.25 falls in cell -1 at 0.75, where a
    // bare cast would pick cell 0.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    // Easing flattens the blend at the lattice lines, so no crease shows between cells: 0.25
    // becomes about 0.156.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    const float a = hash(seed, ix, iz), b = hash(seed, ix + 1, iz), c = hash(seed, ix, iz + 1), d = hash(seed, ix + 1, iz + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// How open a point is to the sky: lower than its surroundings reads as a hollow.
float openness(const Heightfield& f, int col, int row, float range) {
    const int r = 4;
    float sum = 0;
    int n = 0;
    for (int dz = -r; dz <= r; dz += r)
        for (int dx = -r; dx <= r; dx += r) {
            if (dx == 0 && dz == 0) continue;
            // Near the field's edge the border samples repeat, so the mean is still taken over
            // eight heights.
            int c = std::clamp(col + dx, 0, f.columns - 1), w = std::clamp(row + dz, 0, f.rows - 1);
            sum += f.at(c, w);
            ++n;
        }
    const float below = sum / static_cast<float>(n) - f.at(col, row);  // > 0 in a hollow
    const float scale = std::max(8.0f, range * 0.04f);
    // With a range of 300 m the scale is 12 m, so a point 6 m below its surroundings gets 1 - 0.5
    // * 0.35 = 0.825. Ridges clamp to 1, and deep hollows stop at 0.62.
    return std::clamp(1.0f - below / scale * 0.35f, 0.62f, 1.0f);
}

// Sample positions along one axis of a chunk at a stride; the chunk's far edge is always included.
std::vector<int> samples(int first, int last, int stride) {
    std::vector<int> s;
    // 0..10 at stride 4 gives 0, 4, 8, 10: the last cell may be narrower, and a span shorter than
    // the stride still yields both ends.
    for (int i = first; i < last; i += stride) s.push_back(i);
    s.push_back(last);
    return s;
}

// The grid vertices come first, row by row, and the skirts are appended after them, so grid
// indices stay valid throughout. lo and range must describe the whole field, or neighbouring
// chunks would be coloured on different scales.
MeshData buildChunkLevel(const Heightfield& f, const TerrainStyle& style, int c0, int c1, int r0,
                         int r1, int stride, float lo, float range) {
    MeshData m;
    std::vector<int> cs = samples(c0, c1, stride), rs = samples(r0, r1, stride);
    const int nc = static_cast<int>(cs.size()), nr = static_cast<int>(rs.size());
    auto vertexAt = [&](int col, int row) {
        MeshVertex v;
        float x = static_cast<float>(col) * f.spacingX, z = static_cast<float>(row) * f.spacingZ;
        float h = f.at(col, row);
        v.position = {x, h, z};
        f.normalAt(x, z, v.normal.x, v.normal.y, v.normal.z);
        // A flat field has range 0 and takes the lowest colour instead of dividing by zero.
        const float h01 = range > 0 ? (h - lo) / range : 0.0f;
        const glm::vec2 cover = TerrainMesh::coverFor(style, h01, v.normal.y);
        v.uv = cover;
        glm::vec4 c = TerrainMesh::colorFor(style, h01, v.normal.y);
        // Patches on grass and snow, less on rock: its strata carry its variation.
        const float patches = TerrainMesh::patchesAt(style.seed, x, z);
        // Full rock keeps 40% of the patch effect: a factor of 0.8 becomes 0.92 there.
        c = glm::vec4(glm::vec3(c) * (1.0f + (patches - 1.0f) * (1.0f - 0.6f * cover.x)), 1.0f);
        // Neighbours are read from the full grid whatever the stride, so a vertex has the same
        // openness in every level.
        c.a = openness(f, col, row, range);
        v.color = c;
        return v;
    };
    for (int j = 0; j < nr; ++j)
        for (int i = 0; i < nc; ++i) m.vertices.push_back(vertexAt(cs[i], rs[j]));
    auto idx = [&](int i, int j) { return static_cast<std::uint32_t>(j * nc + i); };
    for (int j = 0; j + 1 < nr; ++j) {
        for (int i = 0; i + 1 < nc; ++i) {
            // Diagonal from (i+1, j) to (i, j+1), as Heightfield::heightAt assumes.
            m.indices.insert(m.indices.end(), {idx(i, j), idx(i, j + 1), idx(i + 1, j)});
            m.indices.insert(m.indices.end(), {idx(i + 1, j), idx(i, j + 1), idx(i + 1, j + 1)});
        }
    }
    // Skirts: a strip hanging below each inner border, facing out of the chunk.
    // A crack between two chunks shows the neighbour's skirt, which faces the viewer.
    const float drop = std::max(f.spacingX, f.spacingZ) * static_cast<float>(stride) * 1.5f + range * 0.01f;
    auto skirt = [&](const std::vector<std::uint32_t>& edge, bool flip) {
        for (size_t k = 0; k + 1 < edge.size(); ++k) {
            auto a = edge[k], b = edge[k + 1];
            // These must be copies, because the push_back calls below may reallocate the vertices.
            // Keeping the edge's normal and colour lets the skirt blend in with the ground above
            // it.
            MeshVertex va = m.vertices[a], vb = m.vertices[b];
            va.position.y -= drop;
            vb.position.y -= drop;
            auto ia = static_cast<std::uint32_t>(m.vertices.size());
            m.vertices.push_back(va);
            m.vertices.push_back(vb);
            auto ib = ia + 1;
            // Edges run along +x or +z; (a, b, a') then faces -z for +x edges and +x for +z edges.
            if (flip) {
                m.indices.insert(m.indices.end(), {a, ia, b, b, ia, ib});
            } else {
                m.indices.insert(m.indices.end(), {a, b, ia, b, ib, ia});
            }
        }
    };
    std::vector<std::uint32_t> south, north, west, east;
    // Edges are gathered in rising x or z; the flip arguments below rely on that direction to make
    // each skirt face outward.
    for (int i = 0; i < nc; ++i) {
        south.push_back(idx(i, 0));
        north.push_back(idx(i, nr - 1));
    }
    for (int j = 0; j < nr; ++j) {
        west.push_back(idx(0, j));
        east.push_back(idx(nc - 1, j));
    }
    // The field's outer border needs none: no neighbour can open a crack there.
    if (r0 > 0) skirt(south, false);
    if (r1 < f.rows - 1) skirt(north, true);
    if (c0 > 0) skirt(west, true);
    if (c1 < f.columns - 1) skirt(east, false);
    return m;
}

}  // namespace

glm::vec4 TerrainMesh::colorFor(const TerrainStyle& s, float h01, float normalY) {
    float slope = 1.0f - normalY;
    // The grass ramp ends at the snow line, not at the summit; the lower limit keeps a snow line
    // of 0 from dividing by zero.
    glm::vec4 c = glm::mix(s.lowColor, s.highColor, std::clamp(h01 / std::max(0.01f, s.snowLine), 0.0f, 1.0f));
    c = glm::mix(c, s.rockColor, smoothstep(s.rockSlope - 0.08f, s.rockSlope + 0.08f, slope));
    // Snow needs both height and gentle ground: with rockSlope 0.30 it thins from slope 0.40 and
    // is gone at 0.55. It is mixed last, so it covers rock as well as grass.
    float snow = smoothstep(s.snowLine - 0.04f, s.snowLine + 0.04f, h01) *
                 (1.0f - smoothstep(s.rockSlope + 0.1f, s.rockSlope + 0.25f, slope));
    return glm::mix(c, s.snowColor, snow);
}

glm::vec2 TerrainMesh::coverFor(const TerrainStyle& s, float h01, float normalY) {
    float slope = 1.0f - normalY;
    // These bands repeat those in colorFor and must change with them, or the shader's grain would
    // no longer match the painted colour.
    float rock = smoothstep(s.rockSlope - 0.08f, s.rockSlope + 0.08f, slope);
    float snow = smoothstep(s.snowLine - 0.04f, s.snowLine + 0.04f, h01) *
                 (1.0f - smoothstep(s.rockSlope + 0.1f, s.rockSlope + 0.25f, slope));
    // Snow takes its share out of the rock, so the two never sum to more than 1.
    return {rock * (1.0f - snow), snow};
}

float TerrainMesh::patchesAt(int seed, float x, float z) {
    const float large = valueNoise(seed, x / 210.0f, z / 210.0f);
    const float small = valueNoise(seed + 7, x / 43.0f, z / 43.0f);
    // Both noises at 0.5 give exactly 1; the extremes are 0.72 and 1.28.
    return 0.72f + 0.36f * large + 0.20f * small;
}

std::vector<TerrainChunk> TerrainMesh::build(const Heightfield& f, const TerrainStyle& style) {
    std::vector<TerrainChunk> chunks;
    if (!f.valid()) return chunks;
    const float lo = f.minHeight(), range = f.maxHeight() - lo;
    const int cells = std::max(2, style.chunkCells);
    const int levels = std::max(1, style.lodLevels);
    for (int r0 = 0; r0 < f.rows - 1; r0 += cells) {
        for (int c0 = 0; c0 < f.columns - 1; c0 += cells) {
            // Neighbouring chunks share their border samples, and the last row and column of
            // chunks may be smaller. 129 samples a side with 32 cells per chunk make 4 by 4
            // chunks.
            int c1 = std::min(c0 + cells, f.columns - 1), r1 = std::min(r0 + cells, f.rows - 1);
            TerrainChunk chunk;
            for (int level = 0; level < levels; ++level) {
                int stride = 1 << level;
                // A chunk can hold fewer levels than the style asks for: 8 cells allow strides 1,
                // 2, 4 and 8 only. Level 0 is always built, which lods[0] below depends on.
                if (level > 0 && stride > cells) break;
                chunk.lods.push_back(buildChunkLevel(f, style, c0, c1, r0, r1, stride, lo, range));
            }
            chunk.bounds = chunk.lods[0].bounds();
            // Coarser levels have deeper skirts, so the bounds of level 0 alone would be too
            // small.
            for (const MeshData& m : chunk.lods) {
                Bounds b = m.bounds();
                chunk.bounds.min = glm::min(chunk.bounds.min, b.min);
                chunk.bounds.max = glm::max(chunk.bounds.max, b.max);
            }
            chunks.push_back(std::move(chunk));
        }
    }
    return chunks;
}

// For a chunk size of 100 and four levels, a distance of 250 passes 100 and 200 but not 400,
// giving level 2. The result stops at levels - 1, or 0 when levels is below 1.
int TerrainMesh::chooseLod(float distance, float chunkSize, int levels) {
    // Full detail within about one chunk, then one level coarser each time the distance doubles.
    float near = chunkSize * 1.0f;
    int level = 0;
    while (level + 1 < levels && distance > near) {
        near *= 2.0f;
        ++level;
    }
    return level;
}

}  // namespace ws
