#include "tools/icongen/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace icongen {
namespace {

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Distance from (x, y) to a rounded square covering the unit square, inset by `inset`.
float roundedSquare(float x, float y, float inset, float radius) {
    float qx = std::abs(x - 0.5f) - (0.5f - inset - radius);
    float qy = std::abs(y - 0.5f) - (0.5f - inset - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Inside a triangle (a, b, c), any winding.
bool inTriangle(float x, float y, const float* t) {
    auto side = [&](int i, int j) { return (t[2 * j] - t[2 * i]) * (y - t[2 * i + 1]) - (t[2 * j + 1] - t[2 * i + 1]) * (x - t[2 * i]); };
    float d0 = side(0, 1), d1 = side(1, 2), d2 = side(2, 0);
    bool neg = d0 < 0 || d1 < 0 || d2 < 0, pos = d0 > 0 || d1 > 0 || d2 > 0;
    return !(neg && pos);
}

// The colour at a point of the unit square (y down), and whether it is on the icon.
bool sample(float x, float y, Rgb& out) {
    if (roundedSquare(x, y, 0.04f, 0.18f) > 0) return false;
    const Rgb skyTop{0.22f, 0.50f, 0.86f}, skyLow{0.72f, 0.86f, 0.97f};
    out = mix(skyTop, skyLow, std::clamp(y / 0.7f, 0.0f, 1.0f));
    // Far ridge, then the valley's green slopes meeting in a V.
    float ridge = 0.58f + 0.06f * std::sin(x * 9.0f + 1.0f) + 0.03f * std::sin(x * 23.0f);
    if (y > ridge) out = mix({0.55f, 0.62f, 0.70f}, {0.45f, 0.55f, 0.62f}, (y - ridge) * 4.0f);
    float valley = 0.97f - 0.75f * std::abs(x - 0.52f);
    if (y > valley) out = mix({0.36f, 0.66f, 0.30f}, {0.20f, 0.46f, 0.20f}, std::clamp((y - valley) * 3.0f, 0.0f, 1.0f));
    // The flyer from above: a wide orange wing with a dark body down its middle.
    static const float wing[] = {0.50f, 0.22f, 0.18f, 0.52f, 0.82f, 0.52f};
    static const float notch[] = {0.50f, 0.44f, 0.34f, 0.53f, 0.66f, 0.53f};
    if (inTriangle(x, y, wing) && !inTriangle(x, y, notch)) out = {0.98f, 0.50f, 0.12f};
    if (std::abs(x - 0.5f) < 0.035f && y > 0.24f && y < 0.60f) out = {0.12f, 0.14f, 0.20f};
    if (std::hypot(x - 0.5f, y - 0.24f) < 0.045f) out = {0.12f, 0.14f, 0.20f};
    return true;
}

}  // namespace

std::vector<std::uint8_t> paintIcon(int size) {
    std::vector<std::uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    const int ss = 4;  // samples per pixel side: smooth edges at every size
    for (int py = 0; py < size; ++py) {
        for (int pxl = 0; pxl < size; ++pxl) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy) {
                for (int sx = 0; sx < ss; ++sx) {
                    Rgb c{};
                    float x = (static_cast<float>(pxl) + (static_cast<float>(sx) + 0.5f) / ss) / static_cast<float>(size);
                    float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / ss) / static_cast<float>(size);
                    if (!sample(x, y, c)) continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += 1;
                }
            }
            std::uint8_t* p = &px[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(pxl)) * 4];
            if (a > 0) {
                p[0] = static_cast<std::uint8_t>(std::lround(r / a * 255.0f));
                p[1] = static_cast<std::uint8_t>(std::lround(g / a * 255.0f));
                p[2] = static_cast<std::uint8_t>(std::lround(b / a * 255.0f));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(a / (ss * ss) * 255.0f));
        }
    }
    return px;
}

}  // namespace icongen
