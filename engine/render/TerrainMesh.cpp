#include "engine/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace ws {

namespace {

float smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Sample positions along one axis of a chunk at a stride; the chunk's far edge is always included.
std::vector<int> samples(int first, int last, int stride) {
    std::vector<int> s;
    for (int i = first; i < last; i += stride) s.push_back(i);
    s.push_back(last);
    return s;
}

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
        v.uv = {x / style.textureTile, z / style.textureTile};
        v.color = TerrainMesh::colorFor(style, range > 0 ? (h - lo) / range : 0.0f, v.normal.y);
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
    glm::vec4 c = glm::mix(s.lowColor, s.highColor, std::clamp(h01 / std::max(0.01f, s.snowLine), 0.0f, 1.0f));
    c = glm::mix(c, s.rockColor, smoothstep(s.rockSlope - 0.08f, s.rockSlope + 0.08f, slope));
    float snow = smoothstep(s.snowLine - 0.04f, s.snowLine + 0.04f, h01) *
                 (1.0f - smoothstep(s.rockSlope + 0.1f, s.rockSlope + 0.25f, slope));
    return glm::mix(c, s.snowColor, snow);
}

std::vector<TerrainChunk> TerrainMesh::build(const Heightfield& f, const TerrainStyle& style) {
    std::vector<TerrainChunk> chunks;
    if (!f.valid()) return chunks;
    const float lo = f.minHeight(), range = f.maxHeight() - lo;
    const int cells = std::max(2, style.chunkCells);
    const int levels = std::max(1, style.lodLevels);
    for (int r0 = 0; r0 < f.rows - 1; r0 += cells) {
        for (int c0 = 0; c0 < f.columns - 1; c0 += cells) {
            int c1 = std::min(c0 + cells, f.columns - 1), r1 = std::min(r0 + cells, f.rows - 1);
            TerrainChunk chunk;
            for (int level = 0; level < levels; ++level) {
                int stride = 1 << level;
                if (level > 0 && stride > cells) break;
                chunk.lods.push_back(buildChunkLevel(f, style, c0, c1, r0, r1, stride, lo, range));
            }
            chunk.bounds = chunk.lods[0].bounds();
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
