#pragma once
// The level both physics benchmarks fly: a 257x257 heightfield bowl with ripples and a
// circular flight path inside it, below the rim.
#include <cmath>

namespace ws::benchlevel {

constexpr int kSamples = 257;
constexpr float kSpacing = 4.0f;
constexpr float kCentre = 0.5f * (kSamples - 1) * kSpacing;
constexpr float kPathRadius = 300.0f;
constexpr float kSpeed = 50.0f;

inline float terrain(float x, float z) {
    const float r = std::hypot(x - kCentre, z - kCentre) / kCentre;
    return 80.0f * r * r + 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.07f);
}

}  // namespace ws::benchlevel
