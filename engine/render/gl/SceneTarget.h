#pragma once
#include <glm/vec2.hpp>

namespace ws {

// An offscreen colour and depth buffer the 3D view is drawn into below the
// window's size, then scaled up into the window (the HUD is drawn after, sharp).
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds it for drawing at `size` (made or resized as needed); false when the driver refuses.
    bool bind(glm::ivec2 size);
    // Scales what was drawn into the window's framebuffer and binds that.
    void resolveTo(glm::ivec2 windowSize);

private:
    void release();
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    bool broken_ = false;
};

}  // namespace ws
