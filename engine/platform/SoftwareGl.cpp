#include "engine/platform/SoftwareGl.h"

#include <cstdlib>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

namespace ws {

std::optional<int> SoftwareGl::rasterThreads(int cores) {
    // From five cores on, the driver's threads have room enough beside the game's.
    if (cores < 1 || cores > 4) return std::nullopt;
    return cores * 2;
}

void SoftwareGl::tuneBeforeContext() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return;
    if (std::optional<int> n = rasterThreads(CPU_COUNT(&set))) {
        setenv("LP_NUM_THREADS", std::to_string(*n).c_str(), 0);
    }
#endif
}

}  // namespace ws
