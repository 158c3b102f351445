/*
 * Keeps one 32-bit row per layer, in which bit b of row a says whether the two collide.
 */
#include "engine/physics/LayerMatrix.h"

#include <bit>

namespace ws {

LayerMatrix::LayerMatrix() { rows_.fill(kAllLayers); }

void LayerMatrix::setIgnored(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) return;
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (ignore) {
        // Both rows change together, so collide(a, b) and collide(b, a) agree.
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    } else {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    }
}

bool LayerMatrix::collide(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (rows_[a] >> b) & 1u;
}

std::uint32_t LayerMatrix::mask(int layer) const { return validLayer(layer) ? rows_[layer] : 0u; }

bool LayerMatrix::anyCollide(std::uint32_t bitsA, std::uint32_t bitsB) const {
    std::uint32_t reach = 0;
    while (bitsA != 0) {
        const int layer = std::countr_zero(bitsA);
        reach |= rows_[layer];
        // Clears the lowest set bit, so the loop runs once per layer in the set: 0110 becomes
        // 0100, then 0.
        bitsA &= bitsA - 1;
    }
    return (reach & bitsB) != 0;
}

}  // namespace ws
