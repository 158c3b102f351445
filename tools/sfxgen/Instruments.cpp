/*
 * Renders single notes and drum hits into freshly allocated sample buffers. A note request is
 * dispatched to one voice function, which picks its own length from the gate, shapes oscillators
 * with an envelope and often a moving low-pass, and returns the samples; a short fade at both ends
 * then follows for every voice and drum. Filter settings are refreshed every 16 or 32 samples,
 * starting at sample 0 so that the filter is tuned before use. Notes depend only on their
 * arguments, while drums also advance the caller's random generator.
 */
#include "tools/sfxgen/Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfxgen/Svf.h"

namespace ws::sfx {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Band-limits the saw's jump, so high notes do not alias into a whine at 22 kHz.
float polyBlep(float t, float dt)
{
    // t is the phase from 0 to 1 and dt the phase step per sample. This branch covers the sample
    // just after the jump, going from -1 at t = 0 up to 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    // The sample just before the jump, rising from 0 to 1. The two zones stay apart only while dt
    // is below 0.5, that is, for pitches under half the sample rate.
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

class Saw {
public:
    float next(float freq, int rate)
    {
        const float dt = freq / static_cast<float>(rate);
        // At phase 0 the plain saw is -1 and the correction is -1, giving 0; just before the wrap
        // it is 1 - 1 = 0. The jump thus passes through the middle instead of leaping from 1 to
        // -1.
        const float v = 2.0f * phase_ - 1.0f - polyBlep(phase_, dt);
        phase_ += dt;
        // One subtraction is enough because freq is below the rate, so dt is less than 1.
        if (phase_ >= 1.0f)
            phase_ -= 1.0f;
        return v;
    }
    void setPhase(float p) { phase_ = p; }

private:
    float phase_ = 0.0f;
};

// Attack, decay and release are in seconds, sustain is a level from 0 to 1. The attack is a
// straight line; decay and release are exponential time constants, not total durations.
struct Adsr {
    float attack, decay, sustain, release;

    float level(float t, float gate) const
    {
        auto held = [this](float u) {
            if (u < attack)
                return u / attack;
            return sustain + (1.0f - sustain) * std::exp(-(u - attack) / decay);
        };
        if (t <= gate)
            return held(t);
        // The release starts from the level actually reached, so a short note does not jump. With
        // the pad's 0.35 s attack and a 0.1 s gate, it falls from 0.29 rather than from the
        // sustain level.
        return held(gate) * std::exp(-(t - gate) / release);
    }
    // After six release time constants the level is down to exp(-6), about 0.25% of where the
    // release began.
    float length(float gate) const { return gate + release * 6.0f; }
};

// Short fades at both ends, so no note starts or stops with a click.
void softenEdges(std::vector<float>& v, int rate)
{
    // The closing fade is 5 ms, 110 samples at 22050 Hz; the opening one below is only 0.5 ms, to
    // keep attacks crisp. Capping at half the buffer stops the two from overlapping in very short
    // sounds.
    const std::size_t fade = std::min(v.size() / 2, static_cast<std::size_t>(rate / 200));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        v[v.size() - 1 - i] *= g;
    }
    const std::size_t in = std::min(v.size() / 2, static_cast<std::size_t>(rate / 2000));
    for (std::size_t i = 0; i < in; ++i)
        v[i] *= static_cast<float>(i) / static_cast<float>(in);
}

// The extra sample makes up for the truncation and means the buffer is never empty.
std::size_t samplesFor(float seconds, int rate) { return static_cast<std::size_t>(seconds * static_cast<float>(rate)) + 1; }

std::vector<float> pad(float f, float gate, float vel, int rate)
{
    const Adsr env{0.35f, 0.8f, 0.75f, 0.7f};
    std::vector<float> out(samplesFor(env.length(gate), rate));
    Saw saws[3];
    // Spread starting phases keep the three saws from jumping together on the first cycle.
    saws[1].setPhase(0.33f);
    saws[2].setPhase(0.66f);
    // About 8 cents up and 7 cents down. At 440 Hz the outer saws beat against the centre one
    // roughly twice a second.
    const float detune[3] = {1.0f, 1.0045f, 0.9961f};
    Svf lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The cutoff opens over the first 1.5 s, and further for harder notes.
        if (i % 32 == 0)
            lp.set(350.0f + f * 1.8f + 900.0f * std::min(1.0f, t / 1.5f) * vel, 0.6f, static_cast<float>(rate));
        float x = 0.0f;
        for (int k = 0; k < 3; ++k)
            x += saws[k].next(f * detune[k], rate);
        x = x / 3.0f + 0.4f * std::sin(kTwoPi * f * t);
        out[i] = lp.low(x) * env.level(t, gate) * vel;
    }
    return out;
}

std::vector<float> bass(float f, float gate, float vel, int rate)
{
    const Adsr env{0.004f, 0.25f, 0.7f, 0.06f};
    std::vector<float> out(samplesFor(env.length(gate), rate));
    Saw saw;
    Svf lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The cutoff starts at up to 1460 Hz and falls towards 160 Hz with a 90 ms time constant,
        // which gives the note its bite.
        if (i % 16 == 0)
            lp.set(160.0f + 1300.0f * std::exp(-t / 0.09f) * vel, 0.9f, static_cast<float>(rate));
        const float x = 0.55f * saw.next(f, rate) + 0.7f * std::sin(kTwoPi * f * t);
        out[i] = lp.low(x) * env.level(t, gate) * vel;
    }
    return out;
}

// Additive string: upper partials die faster, like a plucked string.
std::vector<float> pluck(float f, float gate, float vel, int rate)
{
    // The 0.25 s after the gate is five of the 50 ms damping constants used below, leaving under
    // 1%. Long notes stop at 2.5 s.
    const float seconds = std::min(gate + 0.25f, 2.5f);
    std::vector<float> out(samplesFor(seconds, rate));
    const float base = 1.6f + f * 0.0015f;
    // Stops at ten partials or at 45% of the sample rate. At 22050 Hz the limit is 9922 Hz, so a
    // 1000 Hz note gets nine.
    for (int h = 1; h <= 10 && static_cast<float>(h) * f < 0.45f * static_cast<float>(rate); ++h) {
        const float amp = (h == 1 ? 1.0f : 0.7f) / std::pow(static_cast<float>(h), 1.1f);
        const float decay = base * (1.0f + 0.55f * static_cast<float>(h - 1));
        // Partials are stretched slightly sharp, as on a stiff string. The tenth is 4% high, at
        // most 0.468 of the rate, so still below Nyquist.
        const float w = kTwoPi * f * static_cast<float>(h) * (1.0f + 0.0004f * static_cast<float>(h * h));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            out[i] += amp * std::exp(-t * decay) * std::sin(w * t);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float damp = t > gate ? std::exp(-(t - gate) / 0.05f) : 1.0f;
        // The 2 ms ramp starts the note from zero, and damping begins only once the gate has
        // passed.
        out[i] *= 0.6f * vel * damp * std::min(1.0f, t / 0.002f);
    }
    return out;
}

// Two-operator FM: a tine-like electric piano.
std::vector<float> piano(float f, float gate, float vel, int rate)
{
    const float seconds = gate + 1.2f;
    std::vector<float> out(samplesFor(seconds, rate));
    // Higher notes die sooner: 1.1 s at 440 Hz, with a floor of 0.5 s from 1350 Hz up.
    const float decay = 1.4f - std::min(0.9f, f / 1500.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Harder notes get more modulation and so sound brighter, not just louder. Above 1200 Hz
        // the index shrinks in proportion to pitch.
        const float index = (1.3f * std::exp(-t / 0.35f) + 0.15f) * vel * std::min(1.0f, 1200.0f / f);
        const float mod = std::sin(kTwoPi * f * t) * index + 0.25f * std::exp(-t / 0.015f) * std::sin(kTwoPi * f * 14.0f * t);
        float amp = std::exp(-t / decay);
        if (t > gate)
            amp *= std::exp(-(t - gate) / 0.2f);
        out[i] = std::sin(kTwoPi * f * t + mod) * amp * vel * 0.7f;
    }
    return out;
}

std::vector<float> bell(float f, float gate, float vel, int rate)
{
    // The gate affects only the length; nothing damps the bell when it ends.
    const float seconds = std::max(gate, 0.2f) + 2.0f;
    std::vector<float> out(samplesFor(seconds, rate));
    // High bells get less modulation: their sidebands would fold back under Nyquist.
    const float bright = std::min(1.0f, 900.0f / f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float index = (2.2f * std::exp(-t / 0.18f) + 0.3f) * bright;
        // The modulator at 3.5 times the pitch and the extra partial at 2.76 are not whole
        // multiples, which gives the metallic, slightly out-of-tune ring.
        const float x = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * 3.5f * t)) * std::exp(-t / 0.8f) +
                        0.25f * std::sin(kTwoPi * f * 2.76f * t) * std::exp(-t / 0.3f);
        out[i] = x * vel * 0.5f;
    }
    return out;
}

// Soft, breathy lead with a vibrato that grows in as the note is held.
std::vector<float> flute(float f, float gate, float vel, int rate)
{
    const Adsr env{0.05f, 0.3f, 0.8f, 0.12f};
    std::vector<float> out(samplesFor(env.length(gate), rate));
    // Seeding from the pitch makes the breath noise repeatable: the same note always renders the
    // same samples.
    Rng rng(static_cast<std::uint64_t>(f * 100.0f));
    Svf breath(f * 2.0f, 2.0f, static_cast<float>(rate));
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The vibrato is absent until 0.2 s, reaches full depth at 0.5 s and then swings the pitch
        // by 0.4%, about 7 cents.
        const float vib = 1.0f + 0.004f * std::min(1.0f, std::max(0.0f, t - 0.2f) / 0.3f) * std::sin(kTwoPi * 5.2f * t);
        phase += f * vib / static_cast<float>(rate);
        // Dropping whole cycles keeps the phase small and precise. It causes no jump because the
        // overtones are exact multiples of the fundamental.
        phase -= std::floor(phase);
        const float x = std::sin(kTwoPi * phase) + 0.22f * std::sin(2.0f * kTwoPi * phase) +
                        0.07f * std::sin(3.0f * kTwoPi * phase) + 0.12f * breath.band(rng.bipolar());
        out[i] = x * env.level(t, gate) * vel * 0.5f;
    }
    return out;
}

std::vector<float> brass(float f, float gate, float vel, int rate)
{
    const Adsr env{0.03f, 0.25f, 0.8f, 0.15f};
    std::vector<float> out(samplesFor(env.length(gate), rate));
    Saw a, b;
    b.setPhase(0.5f);
    Svf lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Brightness leads the tone: the cutoff rises to about 4.9 times the pitch within 60 ms at
        // full velocity, then settles near 3.6 times.
        const float swell = std::min(1.0f, t / 0.06f) * (0.6f + 0.4f * std::exp(-t / 0.3f));
        if (i % 16 == 0)
            lp.set(f * (1.2f + 4.0f * swell * vel), 0.8f, static_cast<float>(rate));
        const float x = 0.5f * (a.next(f, rate) + b.next(f * 1.003f, rate));
        out[i] = lp.low(x) * env.level(t, gate) * vel * 0.8f;
    }
    return out;
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz. Fractional notes work too.
float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

std::vector<float> renderNote(Voice voice, float freq, float gate, float velocity, int rate)
{
    std::vector<float> out;
    switch (voice) {
    case Voice::Pad: out = pad(freq, gate, velocity, rate); break;
    case Voice::Bass: out = bass(freq, gate, velocity, rate); break;
    case Voice::Pluck: out = pluck(freq, gate, velocity, rate); break;
    case Voice::Piano: out = piano(freq, gate, velocity, rate); break;
    case Voice::Bell: out = bell(freq, gate, velocity, rate); break;
    case Voice::Flute: out = flute(freq, gate, velocity, rate); break;
    case Voice::Brass: out = brass(freq, gate, velocity, rate); break;
    }
    softenEdges(out, rate);
    return out;
}

// The generator is the caller's and moves on with each hit, so repeated hits differ and the order
// of calls affects the samples.
std::vector<float> renderDrum(Drum drum, float velocity, int rate, Rng& rng)
{
    const float r = static_cast<float>(rate);
    std::vector<float> out;
    switch (drum) {
    case Drum::Kick: {
        out.resize(samplesFor(0.45f, rate));
        float phase = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            // Summed phase lets the pitch fall smoothly from 155 Hz to 45 Hz.
            phase += (45.0f + 110.0f * std::exp(-t / 0.035f)) / r;
            out[i] = std::sin(kTwoPi * phase) * std::exp(-t / 0.2f) + 0.25f * rng.bipolar() * std::exp(-t / 0.003f);
        }
        break;
    }
    case Drum::Snare: {
        out.resize(samplesFor(0.35f, rate));
        Svf band(2200.0f, 0.7f, r);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            out[i] = 0.45f * std::sin(kTwoPi * 190.0f * t) * std::exp(-t / 0.05f) +
                     0.8f * band.band(rng.bipolar()) * std::exp(-t / 0.1f);
        }
        break;
    }
    case Drum::Hat:
    case Drum::OpenHat: {
        const float tau = drum == Drum::Hat ? 0.022f : 0.12f;
        // Five time constants: 0.11 s for the closed hat, 0.6 s for the open one, each ending
        // below 1%.
        out.resize(samplesFor(tau * 5.0f, rate));
        Svf high(7000.0f, 0.7f, r);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            out[i] = 0.5f * high.high(rng.bipolar()) * std::exp(-t / tau);
        }
        break;
    }
    case Drum::Shaker: {
        out.resize(samplesFor(0.12f, rate));
        Svf band(5500.0f, 1.2f, r);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            // The 12 ms rise softens the start, so it swishes rather than strikes.
            out[i] = 0.5f * band.band(rng.bipolar()) * std::min(1.0f, t / 0.012f) * std::exp(-t / 0.035f);
        }
        break;
    }
    }
    // Velocity scales only the level here; a soft hit has the same tone as a hard one.
    for (float& s : out)
        s *= velocity;
    // Needed for the kick above all, whose tone is still at about 10% when its 0.45 s buffer ends.
    softenEdges(out, rate);
    return out;
}

}  // namespace ws::sfx
