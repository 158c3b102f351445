#pragma once
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

namespace ws {

class ShaderProgram;

// The offscreen colour and depth buffer the 3D view is drawn into at the render
// scale, then scaled up (or copied, at full size) into the window, which has no
// depth buffer of its own; the HUD is drawn after, sharp.
class SceneTarget {
public:
    explicit SceneTarget(bool gles);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds it for drawing at `size` (made as needed); false when the driver refuses.
    bool bind(glm::ivec2 size);
    // Scales what was drawn into the window's framebuffer and binds that; a black shade of
    // that alpha is laid over it on the way.
    void resolveTo(glm::ivec2 windowSize, std::optional<float> shade = std::nullopt);
    // Whether a shade can be laid on (its program is built at the first ask).
    bool canShade();

private:
    struct Buffers {
        unsigned framebuffer = 0, color = 0, depth = 0;
        glm::ivec2 size{0};
    };
    void release();
    void swapWithSpare();
    bool gles_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    // The last size's buffers, kept: a size that comes back (a page's softer backdrop, frames
    // alternating between two scales) finds them made.
    Buffers spare_;
    unsigned vao_ = 0;
    std::unique_ptr<ShaderProgram> scale_, shaded_;
    bool shadedFailed_ = false;
    glm::ivec2 size_{0};
    bool broken_ = false;
};

}  // namespace ws
