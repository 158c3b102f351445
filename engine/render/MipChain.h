#pragma once
#include <vector>

#include "engine/render/Image.h"

namespace ws {

// The smaller pictures a texture is sampled from when drawn small, made on the CPU: a
// software GL driver compiles a blit program the first time it is asked to make them,
// which a cold start would pay for.
struct MipChain {
    // Levels 1 and on (level 0 is the picture itself), each half the size of the one
    // before, down to 1x1 or to `maxLevel`, filtered as a linear blit to half size
    // filters (so the same bits as the driver's own on even sizes).
    static std::vector<Image> of(const Image& image, int maxLevel = 1000);
    static Image halved(const Image& image);
};

}  // namespace ws
