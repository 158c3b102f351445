/*
 * Splits a signal into low, band and high parts. set() works out the coefficients and leaves the
 * filter's memory alone, so it can be called between samples; process() and its three shorthands
 * each advance that memory, so use one call per sample.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ws::sfx {

// Trapezoidal state-variable filter: stays stable while its cutoff sweeps
// every sample, which the wind and whoosh sounds rely on.
class Svf {
public:
    struct Out {
        float low, band, high;
    };

    Svf() = default;
    Svf(float cutoffHz, float q, float rate) { set(cutoffHz, q, rate); }

    void set(float cutoffHz, float q, float rate)
    {
        // tan() shoots up near half the sample rate, so the cutoff stops at 0.45 of it: 19845 Hz
        // at 44100.
        const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * rate);
        const float g = std::tan(std::numbers::pi_v<float> * fc / rate);
        k_ = 1.0f / q;
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Out process(float x)
    {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }
    float low(float x) { return process(x).low; }
    float band(float x) { return process(x).band; }
    float high(float x) { return process(x).high; }

private:
    float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace ws::sfx
