/*
 * Makes a texture's smaller levels on the CPU by halving each level to get the next. Even sizes
 * take a fast path that averages 2x2 blocks, other sizes are sampled bilinearly. Both treat the
 * four channels alike and round to whole bytes.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ws {

Image MipChain::halved(const Image& src) {
    const int w = src.width(), h = src.height();
    // Odd sides round down but never below 1, so 5x3 becomes 2x1 and then 1x1.
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    Image out(nw, nh);
    if (src.empty()) return out;
    const std::uint8_t* in = src.data();
    std::uint8_t* dst = out.data();
    // Holds just when both sides are even; a side of 1 stays 1 and goes the bilinear way.
    if (w == 2 * nw && h == 2 * nh) {
        const size_t row = static_cast<size_t>(w) * 4;
        for (int y = 0; y < nh; ++y) {
            const std::uint8_t* a = in + static_cast<size_t>(2 * y) * row;
            const std::uint8_t* b = a + row;
            std::uint8_t* o = dst + static_cast<size_t>(y) * nw * 4;
            for (int x = 0; x < nw * 4; x += 4) {
                const int i = 2 * x;
                // The order of rounding shows in the result: 0 and 1 above 0 and 0 give top 1,
                // bottom 0 and finally 1, where one average of all four would round to 0.
                for (int c = 0; c < 4; ++c) {
                    // Each row's pair first, then the two rows, each rounded: what a linear blit gives.
                    const int top = (a[i + c] + a[i + 4 + c] + 1) >> 1, bottom = (b[i + c] + b[i + 4 + c] + 1) >> 1;
                    o[x + c] = static_cast<std::uint8_t>((top + bottom + 1) >> 1);
                }
            }
        }
        return out;
    }
    // Bilinear at each smaller texel's centre, edges clamped, in steps of 1/256 as a linear blit does.
    auto axis = [](int n, int from, int at, int& i0, int& i1, int& weight) {
        // From 5 texels to 2, texel 0 lands at u = 0.75, so it mixes 0 and 1 with weight 192;
        // texel 1 lands at 3.25 and mixes 3 and 4 with weight 64.
        const float u = (static_cast<float>(at) + 0.5f) * static_cast<float>(from) / static_cast<float>(n) - 0.5f;
        const float f = std::floor(u);
        weight = static_cast<int>(std::lround((u - f) * 256.0f));
        i0 = std::clamp(static_cast<int>(f), 0, from - 1);
        // For a side of 1 the second neighbour would lie outside the picture without this clamp.
        i1 = std::clamp(static_cast<int>(f) + 1, 0, from - 1);
    };
    // The 128 is half a step, for rounding to nearest: 10 to 20 at weight 64 is 12.5 and gives 13.
    auto lerp = [](int a, int b, int w) { return (a * 256 + (b - a) * w + 128) >> 8; };
    for (int y = 0; y < nh; ++y) {
        int y0, y1, wy;
        axis(nh, h, y, y0, y1, wy);
        for (int x = 0; x < nw; ++x) {
            int x0, x1, wx;
            axis(nw, w, x, x0, x1, wx);
            const std::uint8_t* p00 = in + (static_cast<size_t>(y0) * w + x0) * 4;
            const std::uint8_t* p10 = in + (static_cast<size_t>(y0) * w + x1) * 4;
            const std::uint8_t* p01 = in + (static_cast<size_t>(y1) * w + x0) * 4;
            const std::uint8_t* p11 = in + (static_cast<size_t>(y1) * w + x1) * 4;
            std::uint8_t* o = dst + (static_cast<size_t>(y) * nw + x) * 4;
            for (int c = 0; c < 4; ++c)
                o[c] = static_cast<std::uint8_t>(lerp(lerp(p00[c], p10[c], wx), lerp(p01[c], p11[c], wx), wy));
        }
    }
    return out;
}

std::vector<Image> MipChain::of(const Image& image, int maxLevel) {
    std::vector<Image> levels;
    while (static_cast<int>(levels.size()) < maxLevel) {
        const Image& last = levels.empty() ? image : levels.back();
        // Halving an empty picture would yield a 1x1 one, so it stops here with no levels.
        if (last.empty() || (last.width() == 1 && last.height() == 1)) break;
        Image next = halved(last);
        // `last` may point into `levels`, and this push can move the storage, so it must not be
        // used afterwards.
        levels.push_back(std::move(next));
    }
    return levels;
}

}  // namespace ws
