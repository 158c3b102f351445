#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace ws {

// The volume the sun's shadow map covers: a box round the player, square across the
// sun's rays and long along them, so the player's shadow is in it wherever it lands
// below (on the valley floor or on a wall). Its centre is snapped to whole texels of
// the map, so the shadows of still things do not crawl as the player moves.
class ShadowBox {
public:
    // `toSun`: unit vector toward the sun. `halfWidth`: metres from the centre to a side
    // across the rays; `above` / `below`: metres the box reaches toward / away from the sun.
    ShadowBox(const glm::vec3& centre, const glm::vec3& toSun, float halfWidth, float above, float below,
              int texels);

    // World to clip space of the map ([-1, 1] in x, y and z, z growing away from the sun).
    const glm::mat4& viewProjection() const { return viewProjection_; }
    // World to the map's texture coordinates and depth, each in [0, 1] inside the box.
    glm::mat4 textureMatrix() const;
    // Metres along the rays that depth 0..1 spans.
    float depthRange() const { return above_ + below_; }

    // Whether a sphere or a box overlaps the covered volume (conservative).
    bool touchesSphere(const glm::vec3& centre, float radius) const;
    bool touchesBox(const glm::vec3& min, const glm::vec3& max) const;

private:
    glm::mat4 view_{1}, viewProjection_{1};
    float half_, above_, below_;
};

}  // namespace ws
