/*
 * Fits an orthographic box around a centre in light space, where x and y run across the sun's rays
 * and +z points to the sun. The constructor fixes both matrices, and the overlap tests then
 * compare against the box in that same space.
 */
#include "engine/render/ShadowBox.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace ws {

ShadowBox::ShadowBox(const glm::vec3& centre, const glm::vec3& toSun, float halfWidth, float above, float below,
                     int texels)
    : half_(halfWidth), above_(above), below_(below) {
    const glm::vec3 dir = glm::normalize(toSun);
    // lookAt needs an up vector that is not parallel to the view, so a sun nearly overhead
    // switches to z.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looking down the rays from the sun's side; the centre is the origin of light space.
    glm::mat4 view = glm::lookAt(glm::vec3(0), -dir, up);
    // Snap the centre across the rays to a whole texel.
    const float texel = 2.0f * halfWidth / static_cast<float>(std::max(1, texels));
    // Only x and y are snapped, as moving along the rays shifts no texel. With texels of 0.1,
    // 12.34 becomes 12.3.
    glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
    c.x = std::floor(c.x / texel + 0.5f) * texel;
    c.y = std::floor(c.y / texel + 0.5f) * texel;
    view_ = glm::translate(glm::mat4(1), -c) * view;
    // Light space looks down -z: the sun's side is +z.
    viewProjection_ = glm::ortho(-halfWidth, halfWidth, -halfWidth, halfWidth, -above, below) * view_;
}

glm::mat4 ShadowBox::textureMatrix() const {
    const glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    return bias * viewProjection_;
}

bool ShadowBox::touchesSphere(const glm::vec3& centre, float radius) const {
    // -c.z is the distance away from the sun, from -above_ to below_.
    const glm::vec3 c = glm::vec3(view_ * glm::vec4(centre, 1.0f));
    return std::abs(c.x) <= half_ + radius && std::abs(c.y) <= half_ + radius && -c.z <= below_ + radius &&
           -c.z >= -above_ - radius;
}

bool ShadowBox::touchesBox(const glm::vec3& min, const glm::vec3& max) const {
    // Bounds the eight corners in light space; a tilted box may therefore pass without truly
    // overlapping, but an overlapping one is not missed.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const glm::vec3 c = glm::vec3(view_ * glm::vec4(p, 1.0f));
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return lo.x <= half_ && hi.x >= -half_ && lo.y <= half_ && hi.y >= -half_ && -hi.z <= below_ && -lo.z >= -above_;
}

}  // namespace ws
