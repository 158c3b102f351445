/*
 * Builds a terrain's chunks on the CPU and uploads each level of detail as its own GpuMesh;
 * chunkSize_ uses the wider grid spacing, so 16 cells at 2 by 3 give 48.
 */
#include "engine/render/gl/GpuTerrain.h"

#include <algorithm>

namespace ws {

std::unique_ptr<GpuTerrain> GpuTerrain::create(const Heightfield& field, const TerrainStyle& style) {
    auto t = std::make_unique<GpuTerrain>();
    t->chunkSize_ = static_cast<float>(std::max(2, style.chunkCells)) * std::max(field.spacingX, field.spacingZ);
    for (TerrainChunk& c : TerrainMesh::build(field, style)) {
        Chunk chunk;
        chunk.bounds = c.bounds;
        for (const MeshData& m : c.lods) chunk.lods.push_back(GpuMesh::create(m));
        t->chunks_.push_back(std::move(chunk));
    }
    return t;
}

}  // namespace ws
