#include "engine/render/gl/SceneTarget.h"

#include <epoxy/gl.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/gl/ShaderProgram.h"

namespace ws {

namespace {

// Two triangles over the window, one bilinear read each pixel, no depth, no blending: the
// shape and state software GL has its fast path for.
const char* const kScaleVertex = R"(
out vec2 vUv;
void main() {
    const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                    vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
    vUv = corners[gl_VertexID];
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kScaleFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

// The same under a page's black shade (uShade: what is left of each channel); its own
// program, so that the plain scale keeps the fastest path.
const char* const kShadedScaleFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec4 uShade;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv) * uShade; }
)";

}  // namespace

SceneTarget::SceneTarget(bool gles) : gles_(gles) {}

SceneTarget::~SceneTarget() {
    release();
    swapWithSpare();
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

void SceneTarget::swapWithSpare() {
    std::swap(framebuffer_, spare_.framebuffer);
    std::swap(color_, spare_.color);
    std::swap(depth_, spare_.depth);
    std::swap(size_, spare_.size);
}

bool SceneTarget::bind(glm::ivec2 size) {
    if (broken_) return false;
    if (size != size_ && framebuffer_) {
        swapWithSpare();
        if (size != size_) release();  // the spare was of a third size (or none)
    }
    if (!framebuffer_) {
        if (!scale_) scale_ = ShaderProgram::build("scene scale", kScaleVertex, kScaleFragment, gles_);
        if (!vao_) glGenVertexArrays(1, &vao_);
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        // Desktop GL stores an unsized RGBA given as BGRA bytes in the window's own byte
        // order, which software GL's fast scaling path reads; GLES keeps plain RGBA.
        if (gles_) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (!scale_ || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::warning("Render: no offscreen target for the render scale; drawing at full size");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            broken_ = true;
            return false;
        }
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

bool SceneTarget::canShade() {
    if (!shaded_ && !shadedFailed_) {
        shaded_ = ShaderProgram::build("scene scale shaded", kScaleVertex, kShadedScaleFragment, gles_);
        shadedFailed_ = !shaded_;
    }
    return shaded_ != nullptr;
}

void SceneTarget::resolveTo(glm::ivec2 windowSize, std::optional<float> shade) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    ShaderProgram* program = scale_.get();
    if (shade && canShade()) {
        program = shaded_.get();
        program->use();
        const float keep = 1.0f - *shade;
        glUniform4f(program->uniform("uShade"), keep, keep, keep, 1.0f);
    }
    program->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // At the window's own size a plain copy, pixel for pixel.
    const GLint filter = size_ == windowSize ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1i(program->uniform("uScene"), 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

}  // namespace ws
