/*
 * Feeds each sample to a set of parallel combs and sends their sum through the allpasses one after
 * another. The constructor sizes the delay lines for the sample rate; process() then moves them on
 * by one sample per call, so input must arrive in order.
 */
#include "tools/sfxgen/Reverb.h"

namespace ws::sfx {

namespace {
// Mutually prime delays (in samples at 44.1 kHz) keep the echoes from lining up.
constexpr int kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllpassDelays[] = {556, 441, 341};
}  // namespace

Reverb::Reverb(int rate, float size, float damp)
    : feedback_(0.70f + 0.28f * size), damp_(damp * 0.4f)
{
    const double scale = rate / 44100.0;
    for (int d : kCombDelays) {
        Comb c;
        // The + 1 keeps the line from being empty, which the modulo in process() relies on; at
        // 22050 Hz, 1116 gives 558 + 1 = 559 samples.
        c.line.assign(static_cast<std::size_t>(d * scale) + 1, 0.0f);
        combs_.push_back(std::move(c));
    }
    for (int d : kAllpassDelays) {
        Allpass a;
        a.line.assign(static_cast<std::size_t>(d * scale) + 1, 0.0f);
        allpasses_.push_back(std::move(a));
    }
}

float Reverb::process(float x)
{
    const float in = x * 0.05f;
    float out = 0.0f;
    for (Comb& c : combs_) {
        const float y = c.line[c.pos];
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.line[c.pos] = in + c.store * feedback_;
        c.pos = (c.pos + 1) % c.line.size();
        out += y;
    }
    for (Allpass& a : allpasses_) {
        const float b = a.line[a.pos];
        a.line[a.pos] = out + b * 0.5f;
        a.pos = (a.pos + 1) % a.line.size();
        out = b - out;
    }
    return out;
}

}  // namespace ws::sfx
