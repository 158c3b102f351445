#include "engine/render/TextureGenerator.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <functional>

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
        "white", "checker", "grid", "noise", "stripes", "chevrons", "rock", "snow", "terrain_detail", "sky_panorama"};
    return list;
}

std::optional<Image> TextureGenerator::generate(std::string_view name) {
    if (name == "white") return Image(4, 4, {255, 255, 255, 255});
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
    if (name == "sky_panorama") return skyPanorama();
    return std::nullopt;
}

}  // namespace ws
