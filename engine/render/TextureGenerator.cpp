#include "engine/render/TextureGenerator.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace ws {

namespace {

std::uint8_t u8(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Rgba8 rgb(float r, float g, float b, float a = 1) { return {u8(r), u8(g), u8(b), u8(a)}; }

Image fill(int w, int h, const std::function<Rgba8(float u, float v)>& f) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, f((static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h));
    return img;
}

// Tileable fractal noise in 0..1; `period` is the number of base cells across the tile.
float tiledFbm(float u, float v, int period, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int p = period;
    for (int o = 0; o < octaves; ++o) {
        float n = stb_perlin_noise3_seed(u * static_cast<float>(p), v * static_cast<float>(p),
                                         static_cast<float>(o) * 1.7f, p, p, 0, seed);
        sum += amp * n;
        norm += amp;
        amp *= 0.5f;
        p *= 2;
    }
    return 0.5f + 0.5f * sum / norm;
}

std::uint32_t cellHash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

// The ground's grain for the terrain shader, tileable, each channel around 0.5 on average:
// r ground (grass clumps, soil), g rock (strata along v, cracks), b flowers (0 none, else
// the hue: 1/3 white, 2/3 yellow, 1 magenta), a unused.
Image terrainLayers() {
    const int size = 256, flowerCells = 48;
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const float clumps = tiledFbm(u, v, 16, 4, 11);
            const float soil = tiledFbm(u, v, 4, 3, 12);
            const float ground = std::clamp(0.5f + (clumps - 0.5f) * 1.6f + (soil - 0.5f) * 0.6f, 0.0f, 1.0f);
            // Strata: beds of uneven thickness along v, bent a little along u, cut by cracks.
            const float warp = tiledFbm(u, v, 2, 2, 13) - 0.5f;
            const float depth = v * 7.0f + warp * 0.8f + 8.0f;
            const float bed = depth - std::floor(depth);
            const int bedIndex = static_cast<int>(std::floor(depth)) % 7;  // 7 beds per tile: it wraps
            const float layer = static_cast<float>(cellHash(bedIndex, 0, 14) & 0xFF) / 255.0f;
            const float edge = bed < 0.06f ? 0.7f : 1.0f;
            const float grit = tiledFbm(u, v, 16, 3, 15);  // periods are powers of two: stb wraps by masking
            const float crack = std::abs(tiledFbm(u, v, 4, 2, 16) - 0.5f) < 0.015f ? 0.6f : 1.0f;
            const float rock = std::clamp((0.2f + layer * 0.42f + grit * 0.42f) * edge * crack, 0.0f, 1.0f);
            // Flowers: a dot in a quarter of the cells of a jittered grid.
            const float fx = u * flowerCells, fy = v * flowerCells;
            const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
            const std::uint32_t h = cellHash(cx, cy, 17);
            float flower = 0;
            if ((h & 0xFF) < 64) {
                const float jx = 0.3f + 0.4f * static_cast<float>((h >> 8) & 0xFF) / 255.0f;
                const float jy = 0.3f + 0.4f * static_cast<float>((h >> 16) & 0xFF) / 255.0f;
                const float dx = fx - static_cast<float>(cx) - jx, dy = fy - static_cast<float>(cy) - jy;
                if (dx * dx + dy * dy < 0.22f * 0.22f) flower = static_cast<float>(1 + (h >> 24) % 3) / 3.0f;
            }
            img.set(x, y, rgb(ground, rock, flower, 1));
        }
    }
    return img;
}

// Spreads `values` evenly over 0..1 by rank, so that a threshold t leaves 1 - t of them above it.
void spreadByRank(std::vector<float>& values) {
    std::vector<std::uint32_t> order(values.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
    const float last = static_cast<float>(std::max<size_t>(1, values.size() - 1));
    for (size_t r = 0; r < order.size(); ++r) values[order[r]] = static_cast<float>(r) / last;
}

// The sky's cloud deck, tileable: r the deck's thickness (puffs of several sizes), spread
// evenly over 0..1 so the sky shader's cover is a plain threshold; g the lumps that light
// and shade a cloud; b long high streaks, spread evenly as well; a unused.
Image cloudLayers() {
    const int size = 256;
    std::vector<float> thick(static_cast<size_t>(size * size)), streaks(thick.size()), lumps(thick.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const size_t i = static_cast<size_t>(y * size + x);
            thick[i] = 0.65f * tiledFbm(u, v, 4, 5, 21) + 0.35f * tiledFbm(u, v, 8, 3, 22);
            lumps[i] = tiledFbm(u, v, 32, 2, 23);
            // Streaks: noise drawn out along u, wrapping at its own periods on each axis.
            float sum = 0, amp = 0.5f, norm = 0;
            for (int o = 0, pu = 2, pv = 16; o < 4; ++o, pu *= 2, pv *= 2) {
                sum += amp * stb_perlin_noise3_seed(u * static_cast<float>(pu), v * static_cast<float>(pv),
                                                    static_cast<float>(o) * 1.3f, pu, pv, 0, 24);
                norm += amp;
                amp *= 0.5f;
            }
            streaks[i] = sum / norm;
        }
    }
    spreadByRank(thick);
    spreadByRank(streaks);
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y * size + x);
            img.set(x, y, rgb(thick[i], lumps[i], streaks[i], 1));
        }
    return img;
}

// A meadow seen from above, tileable, for a slab of ground tinted by its level's grass:
// patches tens of metres across (at a tile of about 40 m), clumps, then fine grain, about
// 0.85 bright on average. `autumn` paints it instead in its own colours (the tint is then
// white): olive and dry bracken with ochre patches and red undergrowth.
Image meadowFloor(bool autumn) {
    const int size = 128;
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const float patch = tiledFbm(u, v, 2, 3, 31), clumps = tiledFbm(u, v, 8, 3, 32);
            const float grain = tiledFbm(u, v, 32, 2, 33);
            const float shade = 0.62f + 0.36f * patch + 0.22f * (clumps - 0.5f) + 0.3f * (grain - 0.5f);
            if (!autumn) {
                // A little warmer where it is lighter (drier), cooler in the dark clumps.
                img.set(x, y, rgb(shade * (0.96f + 0.08f * patch), shade, shade * (1.02f - 0.06f * patch)));
                continue;
            }
            const float hue = tiledFbm(u, v, 4, 3, 34), red = 0.7f * tiledFbm(u, v, 8, 2, 35) + 0.3f * clumps;
            // olive turf -> dry bracken -> ochre by the large patches; red undergrowth in clumps
            const float t = std::clamp((hue - 0.35f) * 2.4f, 0.0f, 1.0f);
            float r = 0.4f + t * 0.36f, g = 0.4f + t * 0.14f, b = 0.17f + t * 0.02f;
            const float under = std::clamp((red - 0.55f) * 5.0f, 0.0f, 1.0f);
            r += (0.62f - r) * under;
            g += (0.16f - g) * under;
            b += (0.1f - b) * under;
            const float k = 1.2f * shade;
            img.set(x, y, rgb(r * k, g * k, b * k));
        }
    }
    return img;
}

Image skyPanorama() {
    // Pale blue zenith, hazy horizon, soft clouds above the horizon; the lower half
    // fades to the haze colour so fog and sky meet without a seam.
    return fill(1024, 512, [](float u, float v) {
        float elevation = (0.5f - v) * 3.14159f;  // +pi/2 at the top row
        float up = std::sin(elevation);
        float t = std::clamp(up, 0.0f, 1.0f);
        float r = 0.78f + (0.32f - 0.78f) * std::pow(t, 0.6f);
        float g = 0.85f + (0.55f - 0.85f) * std::pow(t, 0.6f);
        float b = 0.93f + (0.86f - 0.93f) * std::pow(t, 0.6f);
        if (up > 0) {
            float c = tiledFbm(u, v * 0.5f, 8, 5, 7);
            float cloud = std::clamp((c - 0.55f) * 3.0f, 0.0f, 1.0f) * std::clamp(up * 6.0f, 0.0f, 1.0f) *
                          (1.0f - t * 0.6f);
            r += (0.97f - r) * cloud;
            g += (0.97f - g) * cloud;
            b += (0.98f - b) * cloud;
        }
        return rgb(r, g, b);
    });
}

}  // namespace

const std::vector<std::string_view>& TextureGenerator::names() {
    static const std::vector<std::string_view> list = {
        "white", "checker", "grid", "noise", "stripes", "chevrons", "rock", "snow", "terrain_detail", "terrain_layers",
        "sky_panorama", "soft_dot", "cloud_layers", "meadow_floor", "autumn_floor"};
    return list;
}

std::optional<Image> TextureGenerator::generate(std::string_view name) {
    if (name == "white") return Image(4, 4, {255, 255, 255, 255});
    if (name == "cloud_layers") return cloudLayers();
    if (name == "checker") {
        return fill(64, 64, [](float u, float v) {
            bool on = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 == 0;
            return on ? rgb(0.9f, 0.9f, 0.9f) : rgb(0.55f, 0.55f, 0.55f);
        });
    }
    if (name == "grid") {
        return fill(128, 128, [](float u, float v) {
            float du = std::abs(u * 8 - std::round(u * 8)), dv = std::abs(v * 8 - std::round(v * 8));
            bool line = std::min(du, dv) < 0.06f;
            return line ? rgb(0.35f, 0.35f, 0.38f) : rgb(0.92f, 0.92f, 0.92f);
        });
    }
    if (name == "noise") {
        return fill(128, 128, [](float u, float v) {
            float n = tiledFbm(u, v, 4, 4, 1);
            return rgb(n, n, n);
        });
    }
    if (name == "stripes") {
        return fill(64, 64, [](float u, float v) {
            bool on = static_cast<int>(std::floor((u + v) * 4)) % 2 == 0;
            return on ? rgb(1, 1, 1) : rgb(0.25f, 0.25f, 0.25f);
        });
    }
    if (name == "chevrons") {
        // Arrows pointing toward +v; a ramp scrolls them with its texture offset.
        return fill(64, 64, [](float u, float v) {
            float w = std::fmod(v * 2 + std::abs(u - 0.5f) * 1.5f, 1.0f);
            return w < 0.45f ? rgb(1, 1, 1) : rgb(0.2f, 0.2f, 0.2f);
        });
    }
    if (name == "rock") {
        return fill(128, 128, [](float u, float v) {
            float n = tiledFbm(u, v, 4, 5, 3);
            float vein = std::abs(tiledFbm(u, v, 6, 2, 4) - 0.5f) < 0.02f ? 0.7f : 1.0f;
            float g = (0.45f + n * 0.4f) * vein;
            return rgb(g, g * 0.97f, g * 0.93f);
        });
    }
    if (name == "soft_dot") {
        // White, opaque in the middle and fading to nothing at the rim: particles and streaks.
        return fill(32, 32, [](float u, float v) {
            const float d = std::min(1.0f, 2.0f * std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)));
            const float a = 1.0f - d * d * (3.0f - 2.0f * d);
            return rgb(1, 1, 1, a);
        });
    }
    if (name == "snow") {
        return fill(64, 64, [](float u, float v) {
            float n = tiledFbm(u, v, 4, 3, 5);
            return rgb(0.88f + n * 0.12f, 0.9f + n * 0.1f, 0.95f + n * 0.05f);
        });
    }
    if (name == "terrain_detail") {
        // Multiplies the terrain's vertex colours: mostly near 1 so colours keep their weight.
        return fill(256, 256, [](float u, float v) {
            float n = tiledFbm(u, v, 8, 5, 2);
            float g = 0.78f + n * 0.3f;
            return rgb(g, g, g);
        });
    }
    if (name == "terrain_layers") return terrainLayers();
    if (name == "meadow_floor") return meadowFloor(false);
    if (name == "autumn_floor") return meadowFloor(true);
    if (name == "sky_panorama") return skyPanorama();
    return std::nullopt;
}

}  // namespace ws
