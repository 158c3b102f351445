#pragma once
#include <memory>
#include <vector>

#include "engine/render/gl/GpuMesh.h"
#include "engine/render/Heightfield.h"
#include "engine/render/TerrainMesh.h"

namespace ws {

// A terrain's chunks in GL buffers, every level of detail uploaded once.
class GpuTerrain {
public:
    struct Chunk {
        Bounds bounds;  // local
        std::vector<std::unique_ptr<GpuMesh>> lods;
    };

    static std::unique_ptr<GpuTerrain> create(const Heightfield& field, const TerrainStyle& style);

    const std::vector<Chunk>& chunks() const { return chunks_; }
    float chunkSize() const { return chunkSize_; }

private:
    std::vector<Chunk> chunks_;
    float chunkSize_ = 1;
};

}  // namespace ws
