#pragma once
#include <cstdint>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/render/MeshData.h"

namespace ws::procedural {

// A small deterministic generator: the same seed, the same shape on every machine.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float next() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

// One flat-shaded triangle, turned so that its front faces away from `inside`.
inline void facet(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color, glm::vec3 inside) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-9f) return;
    n /= len;
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        n = -n;
    }
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const glm::vec3& p : {a, b, c}) m.vertices.push_back({p, n, {0, 0}, color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Two facets over the quad a b c d (in order round it).
inline void facetQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color,
                      glm::vec3 inside) {
    facet(m, a, b, c, color, inside);
    facet(m, a, c, d, color, inside);
}

// An axis-aligned block from lo to hi, its top a little lighter and its bottom darker.
inline void facetBox(MeshData& m, glm::vec3 lo, glm::vec3 hi, glm::vec4 color) {
    const glm::vec3 c = (lo + hi) * 0.5f;
    auto p = [&](int x, int y, int z) { return glm::vec3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z); };
    facetQuad(m, p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0), color, c);
    facetQuad(m, p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1), color, c);
    facetQuad(m, p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), p(0, 0, 1), color, c);
    facetQuad(m, p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1), color, c);
    facetQuad(m, p(0, 1, 0), p(1, 1, 0), p(1, 1, 1), p(0, 1, 1), color * glm::vec4(1.08f, 1.08f, 1.08f, 1), c);
    facetQuad(m, p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1), color * glm::vec4(0.8f, 0.8f, 0.8f, 1), c);
}

inline glm::vec4 shade(glm::vec3 rgb, Dice& dice, float spread) {
    const float k = 1.0f + dice.range(-spread, spread);
    return {rgb * k, 1};
}

}  // namespace ws::procedural
