#pragma once
#include <memory>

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

    // Binds it for drawing at `size` (made or resized as needed); false when the driver refuses.
    bool bind(glm::ivec2 size);
    // Scales what was drawn into the window's framebuffer and binds that.
    void resolveTo(glm::ivec2 windowSize);
    glm::ivec2 size() const { return size_; }

private:
    void release();
    bool gles_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    unsigned vao_ = 0;
    std::unique_ptr<ShaderProgram> scale_;
    glm::ivec2 size_{0};
    bool broken_ = false;
};

}  // namespace ws
