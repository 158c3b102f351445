#pragma once
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ws {

// The six planes of a view-projection, pointing inward, for culling.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    bool intersectsSphere(const glm::vec3& center, float radius) const;
    bool intersectsBox(const glm::vec3& min, const glm::vec3& max) const;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace ws
