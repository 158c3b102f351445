#pragma once
#include <cstddef>
#include <memory>

#include "engine/render/MeshData.h"

namespace ws {

// Per-instance data the lit shader reads next to each vertex.
// Ten vec4 attributes: the model matrix (4), the normal matrix's columns padded
// to vec4 (3), colour, uv transform (scale x, y, offset x, y), params (emission).
struct InstanceData {
    static constexpr int kModel = 0, kNormal = 16, kColor = 28, kUv = 32, kParams = 36, kFloats = 40;
    float v[kFloats];
};

// One mesh in GL buffers, created once and drawn many times (instanced).
class GpuMesh {
public:
    static std::unique_ptr<GpuMesh> create(const MeshData& data);
    // New vertex data for a mesh of the same size (skinned and particle meshes,
    // rewritten each frame); false when the sizes differ.
    bool update(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Points the instance attributes at `buffer` from byte `offset`, then draws `count` instances.
    void drawInstanced(unsigned buffer, size_t offset, int count) const;
    // Draws once; the instance attributes take the constant values set with setConstantInstance().
    void draw() const;
    static void setConstantInstance(const InstanceData& instance);

    int indexCount() const { return indexCount_; }
    long long triangles() const { return indexCount_ / 3; }
    const Bounds& bounds() const { return bounds_; }

private:
    GpuMesh() = default;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int indexCount_ = 0;
    size_t vertexCount_ = 0;
    Bounds bounds_;
};

}  // namespace ws
