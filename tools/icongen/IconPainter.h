#pragma once
#include <cstdint>
#include <vector>

namespace icongen {

// The game's icon at `size` x `size` pixels, RGBA rows top first: a flyer in a
// wingsuit over a green valley under a morning sky, on a rounded square. Drawn from
// shapes at each size (not scaled down), so small icons stay crisp.
std::vector<std::uint8_t> paintIcon(int size);

}  // namespace icongen
