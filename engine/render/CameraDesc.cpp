/*
 * Builds the view and projection matrices from a camera's pose and lens, forcing the lens values
 * into a range that can be inverted.
 */
#include "engine/render/CameraDesc.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace ws {

glm::mat4 CameraDesc::view() const {
    glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    return glm::translate(inverseRotation, -position);
}

glm::mat4 CameraDesc::projection(float aspect) const {
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    float n = std::max(nearClip, 1e-4f);
    // Keeps far beyond near, so the depth range is never zero: near 0.3 with far 0.1 gives 0.3003.
    float f = std::max(farClip, n * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-4f), n, f);
}

}  // namespace ws
