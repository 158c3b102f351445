#pragma once
#include <memory>

#include "engine/render/gl/LitProgram.h"

namespace ws {

// The ground's own shader. Light (sun, a hemisphere ambient darkened in hollows) and
// fog per vertex; per pixel only the grain of the terrain_layers texture: ground seen
// from above, level rock strata projected on the walls so cliffs never stretch, snow
// with little grain, flowers on near meadows. Every level of detail uses it, so
// nothing changes where a chunk's detail does. The plain variant (Low quality) reads
// no texture. Each comes in the three shadow modes: chunks the sun's shadow box does
// not reach use the one that reads no shadow.
class TerrainShader {
public:
    // Null when the basic variants do not build.
    static std::unique_ptr<TerrainShader> create(bool gles);
    ~TerrainShader();
    // Binds the variant (built on first use; without it the shadow-less one) with the frame's
    // uniforms; the layers texture goes in unit 0.
    bool use(const FrameLight& light, bool detail, ShadowMode mode);

private:
    TerrainShader() = default;
    LitProgram* program(bool detail, ShadowMode mode);
    bool gles_ = false;
    std::unique_ptr<LitProgram> programs_[2][3];
    bool failed_[2][3] = {};
};

}  // namespace ws
