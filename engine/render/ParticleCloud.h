#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ws {

// Camera-facing quads in world space (dust, sparks, wind streaks), drawn
// blended in one batch. A particle with a non-zero `stretch` is a streak from
// its position to position + stretch. Colour alpha fades each one. Plain
// data; its owner moves the particles.
class ParticleCloud : public Component {
public:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 stretch{0.0f};
        float size = 0.1f;  // half width in metres
        Color color{1.0f};
    };
    std::vector<Particle> particles;
    float emission = 1.0f;  // 1 unlit (sparks, streaks), 0 lit by the sun (dust)

    bool visible() const { return isActiveAndEnabled() && !particles.empty(); }
};

}  // namespace ws
