#pragma once
#include <memory>

#include "engine/render/gl/LitProgram.h"

namespace ws {

// The ground's own shader. Light (sun, a hemisphere ambient darkened in hollows) and
// fog per vertex; per pixel only the grain of the terrain_layers texture: ground seen
// from above, level rock strata projected on the walls so cliffs never stretch, snow
// with little grain, flowers on near meadows. Every level of detail uses it, so
// nothing changes where a chunk's detail does. Each look comes in the three shadow
// modes: chunks the sun's shadow box does not reach use the one that reads no shadow.
class TerrainShader {
public:
    enum class Look {
        Plain = 0,    // no texture, no strata (Low quality)
        Detail = 1,   // grain and strata, no flowers: every chunk beyond kFlowerReach
        Flowers = 2,  // the same with the meadow flowers, for chunks within it
    };
    // Flowers fade out by this many metres from the camera; a chunk wholly beyond it has
    // none, so it takes the cheaper program and looks the same.
    static constexpr float kFlowerReach = 140.0f;

    // Builds no program yet (see use()).
    static std::unique_ptr<TerrainShader> create(bool gles);
    ~TerrainShader();
    // Binds the variant (built on first use; without it the shadow-less one, then the
    // flowers' one) with the frame's uniforms; the layers texture goes in unit 0.
    bool use(const FrameLight& light, Look look, ShadowMode mode);
    // The look a chunk whose nearest point is `distance` metres from the camera takes.
    static Look lookFor(bool detail, float distance) {
        return !detail ? Look::Plain : (distance < kFlowerReach ? Look::Flowers : Look::Detail);
    }

private:
    TerrainShader() = default;
    LitProgram* program(Look look, ShadowMode mode);
    bool gles_ = false;
    std::unique_ptr<LitProgram> programs_[3][3];
    bool failed_[3][3] = {};
};

}  // namespace ws
