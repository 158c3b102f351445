/*
 * Maps linear progress to eased progress, one formula per curve, with no state between calls.
 * Input is clamped first, so progress past either end holds the end value.
 */
#include "game/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {
constexpr float kBack = 1.70158f;         // about 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = 1.57079632679489661923f;
}  // namespace

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088, where InBack
            // gives -0.088.
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::InOutBack: {
            float u = 2.0f * t;
            // Each half has its own cubic; both give 0.5 at t = 0.5, so they join without a jump.
            if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            u -= 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::OutExpo:
            // The plain formula stops short of 1 by 2^-10; finish exactly.
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    }
    return t;
}

}  // namespace ws
