#pragma once
#include <array>
#include <cstdint>

#include "engine/physics/PhysicsTypes.h"

namespace ws {

// Which layer pairs collide (and trigger). Symmetric; every pair collides by default.
class LayerMatrix {
public:
    LayerMatrix();

    // Out-of-range layers are ignored.
    void setIgnored(int a, int b, bool ignore);
    bool collide(int a, int b) const;
    // Layers that `layer` collides with, as bits.
    std::uint32_t mask(int layer) const;
    // True when some layer in `bitsA` collides with some layer in `bitsB`.
    bool anyCollide(std::uint32_t bitsA, std::uint32_t bitsB) const;

    static bool validLayer(int layer) { return layer >= 0 && layer < kPhysicsLayerCount; }

private:
    std::array<std::uint32_t, kPhysicsLayerCount> rows_;
};

}  // namespace ws
