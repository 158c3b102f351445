#pragma once
#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/render/gl/BlobShadow.h"

namespace ws {

struct FrameDesc;
class ShaderProgram;

// The ground's own shader. Light (sun, a hemisphere ambient darkened in hollows) and
// fog per vertex; per pixel only the grain of the terrain_layers texture: ground seen
// from above, level rock strata projected on the walls so cliffs never stretch, snow
// with little grain, flowers on near meadows. Every level of detail uses it, so
// nothing changes where a chunk's detail does. The plain variant (Low quality) reads
// no texture.
class TerrainShader {
public:
    static std::unique_ptr<TerrainShader> create(bool gles);
    ~TerrainShader();

    // Binds the program and sets the frame's uniforms; the layers texture goes in unit 0.
    void use(const FrameDesc& frame, const glm::mat4& viewProjection, bool detail) const;

private:
    TerrainShader() = default;
    struct Uniforms {
        int viewProjection, layers, sunDirection, sunColor, ambient, cameraPosition, fogColor, fog;
        BlobShadow::Uniforms shadow;
    };
    std::unique_ptr<ShaderProgram> detail_, plain_;
    Uniforms detailU_{}, plainU_{};
};

}  // namespace ws
