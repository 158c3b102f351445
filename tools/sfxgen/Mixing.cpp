/*
 * Adds sounds into a bus, lays reverb over it, then sets level and edge fades, all by changing the
 * caller's buffer in place. Mixing never resizes a buffer, so its length must be settled first.
 * Looped material wraps round the end instead of being cut.
 */
#include "tools/sfxgen/Mixing.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/Reverb.h"

namespace ws::sfx {

void place(std::vector<float>& bus, const std::vector<float>& sound, long start, float gain, bool wrap)
{
    const long n = static_cast<long>(bus.size());
    if (n == 0)
        return;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        long at = start + static_cast<long>(i);
        // % keeps the sign in C++, hence the second step: with n = 100, -5 becomes 95.
        if (wrap)
            at = ((at % n) + n) % n;
        else if (at < 0 || at >= n)
            continue;
        bus[static_cast<std::size_t>(at)] += sound[i] * gain;
    }
}

void addReverb(std::vector<float>& out, const std::vector<float>& send, int rate, float size, float damp, float level,
               bool looped)
{
    Reverb room(rate, size, damp);
    if (looped) {
        // Three laps: the first two fill the room, the last is kept.
        for (int lap = 0; lap < 3; ++lap)
            for (std::size_t i = 0; i < send.size(); ++i) {
                const float wet = room.process(send[i]);
                if (lap == 2)
                    out[i] += wet * level;
            }
        return;
    }
    // Once send runs out, silence is fed in so the tail rings on to the end of out.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += room.process(i < send.size() ? send[i] : 0.0f) * level;
}

void normalize(std::vector<float>& v, float targetRms, float targetPeak, float peakLimit)
{
    double sum = 0.0;
    float peak = 0.0f;
    for (float s : v) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    // Silence has no level to scale and would divide by zero below.
    if (v.empty() || peak <= 0.0f)
        return;
    const float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(v.size())));
    float gain = targetRms > 0.0f ? targetRms / rms : targetPeak / peak;
    // The peak limit wins over the loudness target.
    gain = std::min(gain, peakLimit / peak);
    for (float& s : v)
        s *= gain;
}

void fadeEdges(std::vector<float>& v, int rate, float inSeconds, float outSeconds)
{
    const auto span = [&](float seconds) {
        // Half the buffer at most, so the fades never overlap.
        return std::min(v.size() / 2, static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    };
    const std::size_t in = span(inSeconds), out = span(outSeconds);
    for (std::size_t i = 0; i < in; ++i)
        v[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        v[v.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace ws::sfx
