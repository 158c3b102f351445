#include "engine/core/Random.h"

namespace ws {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Our own mapping, so the sequence does not depend on the standard library's distributions.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return lo + static_cast<int>((static_cast<uint64_t>(gen_()) * span) >> 32);
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    return lo + (hi - lo) * static_cast<float>(gen_() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace ws
