/*
 * Builds lit shader programs from shared shadow and air GLSL plus the caller's sources, and feeds
 * them a frame's light. FrameLight::of() gathers the values once per frame, and use() copies them
 * into a program the first time it sees that frame's serial. The shadow matrix and range are not
 * filled by of(), and must be set before the first use() of the frame if the map is to be read.
 */
#include "engine/render/gl/LitProgram.h"

#include <epoxy/gl.h>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/BlobShadow.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/SunShadow.h"

namespace ws {

// Fog and haze add up as one optical depth, and exp(-depth) is what gets through. With 50 clear
// metres and density 0.01, a point 150 m away has d = 1 and lets about 37% through, before haze. A
// nearly level ray would divide by almost zero, so it takes the limit exp(-a) instead.
const char* const kAirGlsl = R"(
uniform vec3 uCameraPosition;
uniform vec4 uFog;        // clear metres, density, haze density at its base, unused
uniform vec4 uFogPlane;   // dot with (position, 1): height over the haze's base in falloffs
uniform vec3 uFogColor;
uniform vec3 uFogSun;     // the sun's glow in the haze
uniform vec3 uSunDirection;
vec4 airAt(vec3 world) {
    vec3 ray = world - uCameraPosition;
    float dist = length(ray);
    float d = max(dist - uFog.x, 0.0) * uFog.y;
    float depth = d * d;
    // The haze layer: density uFog.z * exp(-height over its base / falloff), summed along
    // the ray in closed form; under its base it stays at a few times the base's density.
    // Its base slopes down the valley with the floor.
    float a = max(dot(uFogPlane, vec4(uCameraPosition, 1.0)), -1.5);
    float b = max(dot(uFogPlane, vec4(world, 1.0)), -1.5);
    float e = b - a;
    float along = abs(e) > 1e-3 ? (exp(-min(a, b)) - exp(-max(a, b))) / abs(e) : exp(-a);
    depth += uFog.z * along * dist;
    float through = exp(-depth);
    float toSun = max(dot(ray, uSunDirection) / max(dist, 1e-3), 0.0);
    vec3 haze = uFogColor + uFogSun * (toSun * toSun * toSun * toSun);
    return vec4(haze * (1.0 - through), through);
}
)";

// The sun's direction must not be zero, since it is normalized here.
FrameLight FrameLight::of(const FrameDesc& frame, const glm::mat4& viewProjection, unsigned serial) {
    FrameLight l;
    l.serial = serial;
    l.viewProjection = viewProjection;
    l.camera = frame.camera.position;
    l.toSun = -glm::normalize(frame.sun.direction);
    l.sunColor = frame.sun.color * frame.sun.intensity;
    l.ambient = frame.ambient;
    l.fog = frame.fog;
    // Zero densities give depth 0 and a share of 1, so the shader needs no branch for disabled
    // fog.
    if (!l.fog.enabled) {
        l.fog.density = 0;
        l.fog.heightDensity = 0;
    }
    l.fogSun = l.fog.enabled ? l.sunColor * 0.3f : glm::vec3(0);
    // The blob has room for one caster, the first; with none, w stays 0.
    if (!frame.shadowCasters.empty()) l.blobCaster = glm::vec4(frame.shadowCasters[0], 1.0f);
    return l;
}

// Defined here, where ShaderProgram is a complete type, as unique_ptr needs to delete it.
LitProgram::~LitProgram() = default;

std::unique_ptr<LitProgram> LitProgram::build(std::string_view name, std::string_view vertex,
                                              std::string_view fragment, bool gles, ShadowMode mode,
                                              const char* sampler) {
    // The define goes first so that the shadow GLSL after it can test the mode. The same number
    // indexes kModeNames below, so that table must follow the enum's order.
    const std::string define = "#define SHADOW_MODE " + std::to_string(static_cast<int>(mode)) + "\n";
    std::string vs = define + BlobShadow::kVertexGlsl + SunShadow::kVertexGlsl + kAirGlsl + std::string(vertex);
    std::string fs = define + BlobShadow::kFragmentGlsl + SunShadow::kFragmentGlsl + std::string(fragment);
    static const char* const kModeNames[] = {"", " (blob shadow)", " (shadow map)"};
    auto program = ShaderProgram::build(std::string(name) + kModeNames[static_cast<int>(mode)], vs, fs, gles);
    if (!program) return nullptr;
    std::unique_ptr<LitProgram> p(new LitProgram());
    const ShaderProgram& s = *program;
    p->viewProjection_ = s.uniform("uViewProjection");
    p->sampler_ = sampler ? s.uniform(sampler) : -1;
    p->toSun_ = s.uniform("uSunDirection");
    p->sunColor_ = s.uniform("uSunColor");
    p->ambient_ = s.uniform("uAmbient");
    p->camera_ = s.uniform("uCameraPosition");
    p->fog_ = s.uniform("uFog");
    p->fogPlane_ = s.uniform("uFogPlane");
    p->fogColor_ = s.uniform("uFogColor");
    p->fogSun_ = s.uniform("uFogSun");
    p->shadowMatrix_ = s.uniform("uShadowMatrix");
    p->shadowMap_ = s.uniform("uShadowMap");
    p->shadowRange_ = s.uniform("uShadowRange");
    p->blobCaster_ = s.uniform("uShadowCaster");
    p->blobToSun_ = s.uniform("uShadowToSun");
    p->program_ = std::move(program);
    return p;
}

void LitProgram::use(const FrameLight& l) {
    program_->use();
    // Uniforms stay with their program, so one upload per serial is enough; a FrameLight changed
    // under the same serial would not arrive. used_ lets the first call through even when the
    // serial equals serial_'s initial 0.
    if (used_ && serial_ == l.serial) return;
    used_ = true;
    serial_ = l.serial;
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(l.viewProjection));
    if (sampler_ >= 0) glUniform1i(sampler_, 0);
    glUniform3fv(toSun_, 1, glm::value_ptr(l.toSun));
    glUniform3fv(sunColor_, 1, glm::value_ptr(l.sunColor));
    glUniform3fv(ambient_, 1, glm::value_ptr(l.ambient));
    glUniform3fv(camera_, 1, glm::value_ptr(l.camera));
    const float falloff = l.fog.falloff > 1e-3f ? l.fog.falloff : 1e-3f;
    glUniform4f(fog_, l.fog.start, l.fog.density, l.fog.heightDensity, 0.0f);
    const float k = 1.0f / falloff;
    // The dot product comes to (y - slope * z - base) / falloff. With base 10, falloff 20 and
    // slope 0.1, a point at y = 50, z = 100 is (50 - 10 - 10) / 20 = 1.5 falloffs up.
    glUniform4f(fogPlane_, 0.0f, k, -l.fog.slope * k, -l.fog.base * k);
    glUniform3fv(fogColor_, 1, glm::value_ptr(l.fog.color));
    glUniform3fv(fogSun_, 1, glm::value_ptr(l.fogSun));
    if (shadowMatrix_ >= 0) glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, glm::value_ptr(l.shadowMatrix));
    if (shadowMap_ >= 0) glUniform1i(shadowMap_, SunShadow::kTextureUnit);
    if (shadowRange_ >= 0) glUniform1f(shadowRange_, l.shadowRange);
    if (blobCaster_ >= 0) glUniform4fv(blobCaster_, 1, glm::value_ptr(l.blobCaster));
    if (blobToSun_ >= 0) glUniform3fv(blobToSun_, 1, glm::value_ptr(l.toSun));
}

}  // namespace ws
