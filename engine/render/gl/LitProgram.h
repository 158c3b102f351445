#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/FrameDesc.h"

namespace ws {

class ShaderProgram;

// How a lit program darkens what the player (and what stands near it) hides from the sun:
// not at all, with the blob under the player, or with the sun's shadow map.
enum class ShadowMode { None = 0, Blob = 1, Map = 2 };

// What every lit program (meshes and ground) needs of a frame: camera, sun, sky ambient,
// the air between the camera and a point, and the shadow. Made once per frame.
struct FrameLight {
    unsigned serial = 0;  // a new number each frame: programs set their uniforms once per frame
    glm::mat4 viewProjection{1};
    glm::vec3 camera{0}, toSun{0, 1, 0}, sunColor{1}, ambient{0.4f};
    FogDesc fog;
    glm::vec3 fogSun{0};  // the sun's glow in the haze, looking toward it
    glm::mat4 shadowMatrix{1};  // world to the shadow map's texture space
    float shadowRange = 1;      // metres along the rays the map's depth spans
    glm::vec4 blobCaster{0};    // w: 1 when the player throws a blob shadow

    static FrameLight of(const FrameDesc& frame, const glm::mat4& viewProjection, unsigned serial);
};

// The air, per vertex (vertex shaders put kAirGlsl before their source): airAt(world)
// gives the light the haze adds (rgb) and the share of the surface's own light that
// gets through (a), from distance fog (clear air for fogStart metres, then squared
// exponential) plus a haze layer thickest at the valley floor, glowing toward the sun.
// Fragments finish with colour * vAir.a + vAir.rgb.
extern const char* const kAirGlsl;

// A lit program with its shadow mode, its uniforms located once.
class LitProgram {
public:
    // The sources get "#define SHADOW_MODE n" and the shadow's and the air's GLSL before
    // them. Vertex shaders call shadowVertex(world) and airAt(world); fragment shaders
    // multiply their sun light by sunShadow(). `sampler` names the texture in unit 0.
    static std::unique_ptr<LitProgram> build(std::string_view name, std::string_view vertex,
                                             std::string_view fragment, bool gles, ShadowMode mode,
                                             const char* sampler);
    ~LitProgram();
    // Binds it; sets its uniforms when the frame changed since it last ran.
    void use(const FrameLight& light);

private:
    LitProgram() = default;
    std::unique_ptr<ShaderProgram> program_;
    unsigned serial_ = 0;
    bool used_ = false;
    int viewProjection_ = -1, sampler_ = -1, toSun_ = -1, sunColor_ = -1, ambient_ = -1, camera_ = -1, fog_ = -1,
        fogPlane_ = -1, fogColor_ = -1, fogSun_ = -1, shadowMatrix_ = -1, shadowMap_ = -1, shadowRange_ = -1,
        blobCaster_ = -1, blobToSun_ = -1;
};

}  // namespace ws
