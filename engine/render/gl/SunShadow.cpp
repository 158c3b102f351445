/*
 * Draws the depth of a few casters from the sun's side into a texture, and supplies the GLSL with
 * which other shaders read it back. create() builds the caster program; in a frame, begin() sets
 * up target and state, the caller draws its casters, and end() hands the map to the receivers. The
 * texture and framebuffer are kept between frames and rebuilt only when the size changes. Once a
 * target has been refused, begin() returns false from then on.
 */
#include "engine/render/gl/SunShadow.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/ShadowBox.h"
#include "engine/render/gl/ShaderProgram.h"

namespace ws {

// Each mode defines the same function, so a vertex shader calls shadowVertex() without caring
// which is on. There is no divide by w, so uShadowMatrix must leave w at 1 and already map the box
// to 0..1, which the fragment side uses as texture coordinates.
const char* const SunShadow::kVertexGlsl = R"(
#if SHADOW_MODE == 2
uniform mat4 uShadowMatrix;
out vec3 vShadow;
void shadowVertex(vec3 world) { vShadow = (uShadowMatrix * vec4(world, 1.0)).xyz; }
#elif SHADOW_MODE == 1
out vec4 vBlob;
void shadowVertex(vec3 world) { vBlob = blobAt(world); }
#else
void shadowVertex(vec3 world) {}
#endif
)";

// One texel read; what lies far below its occluder (the player high over the ground) gets
// a fainter shadow, as a small thing's shadow blurs out with distance.
const char* const SunShadow::kFragmentGlsl = R"(
#if SHADOW_MODE == 2
in vec3 vShadow;
uniform highp sampler2D uShadowMap;
uniform float uShadowRange;
float sunShadow() {
    float occluder = texture(uShadowMap, vShadow.xy).r;
    float gap = (vShadow.z - occluder) * uShadowRange;
    vec2 e = abs(vShadow.xy - 0.5);
    float k = step(0.25, gap) * step(occluder, 0.9999) * (1.0 - smoothstep(50.0, 220.0, gap));
    k *= 1.0 - smoothstep(0.4, 0.5, max(e.x, e.y));
    return 1.0 - 0.62 * k;
}
#elif SHADOW_MODE == 1
in vec4 vBlob;
float sunShadow() { return blobShadow(vBlob); }
#else
float sunShadow() { return 1.0; }
#endif
)";

namespace {

const char* const kCasterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// The colour goes nowhere, as the framebuffer has no colour buffer; only depth is kept.
const char* const kCasterFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

// Null only when the caster program does not build; the depth target is first tried in begin().
std::unique_ptr<SunShadow> SunShadow::create(bool gles) {
    std::unique_ptr<SunShadow> s(new SunShadow());
    s->casters_ = ShaderProgram::build("shadow casters", kCasterVertex, kCasterFragment, gles);
    if (!s->casters_) return nullptr;
    s->lightViewProjection_ = s->casters_->uniform("uLightViewProjection");
    return s;
}

SunShadow::~SunShadow() { release(); }

// Zeroing the names and the size makes a second call harmless and has the next begin() build
// afresh.
void SunShadow::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    size_ = 0;
}

// On false no caster program is bound, so the caller must skip both its casters and end().
bool SunShadow::begin(const ShadowBox& box, int size) {
    if (broken_) return false;
    if (size != size_ || !framebuffer_) {
        release();
        glGenTextures(1, &texture_);
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        // With one level only, GL's default mipmapping filter would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The shader compares depths itself, so it must read the raw value through a plain
        // sampler2D.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
        glActiveTexture(GL_TEXTURE0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::warning("Render: no depth target for the sun's shadow; the player keeps a blob shadow");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            // Keeps later frames from trying again and logging the same warning.
            broken_ = true;
            return false;
        }
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask: left off by an earlier draw, it would keep the old depths.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Thin meshes (the suit, leaves) cast from either side; the offset keeps lit faces off their own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Slope times 1.5 plus two smallest depth steps: a face whose depth changes by 0.001 a texel
    // is stored about 0.0015 farther from the sun.
    glPolygonOffset(1.5f, 2.0f);
    casters_->use();
    glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, glm::value_ptr(box.viewProjection()));
    return true;
}

// Undoes only the offset and the culling; viewport, depth and blend state stay as begin() set
// them.
void SunShadow::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace ws
