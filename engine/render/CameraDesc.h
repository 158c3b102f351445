#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ws {

// A camera in the engine's frame: left-handed, y up, looking along its +z.
struct CameraDesc {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 clearColor{0.55f, 0.7f, 0.85f, 1};

    // World to view: the camera's right, up and forward become +x, +y, +z.
    glm::mat4 view() const;
    // View to clip for GL: +z forward into the screen, depth -1 (near) .. 1 (far).
    glm::mat4 projection(float aspect) const;
    glm::mat4 viewProjection(float aspect) const { return projection(aspect) * view(); }
};

}  // namespace ws
