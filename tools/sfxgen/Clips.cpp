/*
 * Builds game sound effects and music loops from scratch as vectors of float samples, and offers
 * them through a table that pairs a clip name with a generator and a loudness target. Looping
 * effects run through a two-lap renderer, where sines and noise tables must come round exactly at
 * the loop end. Music loops only fill in a Song and hand it to renderSong. One-shots are either
 * computed sample by sample or built by adding notes, noise sweeps and drums into a fixed-length
 * bus, several of them ending in a reverb. Filters and noise sources are locals with constant
 * seeds, so one generator leaves no state behind for the next.
 */
#include "tools/sfxgen/Clips.h"

#include <cmath>
#include <numbers>

#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Mixing.h"
#include "tools/sfxgen/Rng.h"
#include "tools/sfxgen/Song.h"
#include "tools/sfxgen/Svf.h"

namespace ws::sfx {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The fraction is dropped, not rounded: 0.07 s at 22050 Hz is 1543.5 and gives 1543 samples.
std::size_t count(double seconds, int rate) { return static_cast<std::size_t>(seconds * rate); }

// Noise that repeats with the loop, so filtered noise joins seamlessly.
struct LoopNoise {
    std::vector<float> white;
    // The noise is drawn once, up front, so both laps of periodic() read identical values. Drawing
    // from the Rng inside the generator would give the second lap different noise and leave a jump
    // at the seam.
    LoopNoise(std::size_t n, std::uint64_t seed) : white(n)
    {
        Rng r(seed);
        for (float& w : white)
            w = r.bipolar();
    }
    // The index wraps at the table length, which must not be zero.
    float operator[](std::size_t i) const { return white[i % white.size()]; }
};

// Pink-ish noise from white (three leaky integrators).
class Pink {
public:
    // The three poles roll off from different frequencies, and their sum approximates a slope of 3
    // dB per octave. Each call advances the filter state, so call it exactly once per output
    // sample.
    float next(float w)
    {
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.2f;
    }

private:
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

class Brown {
public:
    float next(float w)
    {
        // The 0.995 leak keeps the running sum from drifting away: for input within -1 to 1 the
        // state cannot pass 0.06 / 0.005 = 12.
        b_ = 0.995f * b_ + 0.06f * w;
        return b_;
    }

private:
    float b_ = 0;
};

// Runs a stateful generator over the loop twice and keeps the second lap:
// the filters then enter the loop in the state they leave it in. Every
// periodic part must complete whole cycles within the loop.
template <class Gen>
std::vector<float> periodic(std::size_t n, int rate, Gen gen)
{
    std::vector<float> out(n);
    for (int lap = 0; lap < 2; ++lap)
        for (std::size_t i = 0; i < n; ++i) {
            // Time restarts at zero on the second lap, so a sine meets its own start only if hz
            // times the loop length is a whole number. The generator's filters are not reset,
            // which is what carries their state over the seam.
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float v = gen(i, t);
            if (lap == 1)
                out[i] = v;
        }
    return out;
}

// The phase offset is in radians, not cycles.
float sine(float hz, float t, float phase = 0.0f) { return std::sin(kTwoPi * hz * t + phase); }

// --- loops -------------------------------------------------------------

// Main rotor at 11 blade passes a second (22 in the loop), tail rotor buzz,
// turbine whine and engine rumble.
std::vector<float> helicopter(int rate)
{
    const std::size_t n = count(2.0, rate);
    // Three separate tables keep the rotor body, the slap and the tail from moving in step; the
    // tail and the engine share the third.
    LoopNoise a(n, 11), b(n, 12), c(n, 13);
    const float r = static_cast<float>(rate);
    Svf whop(320.0f, 1.3f, r), slap(2200.0f, 0.8f, r), tail(1100.0f, 3.0f, r), rumble(110.0f, 0.7f, r);
    Brown brown;
    return periodic(n, rate, [&](std::size_t i, float t) {
        const float beats = t * 11.0f;
        const float phase = beats - std::floor(beats);
        // Every second blade is a little quieter. The loop holds an even number of beats, so the
        // alternation also continues across the seam.
        const float blade = static_cast<int>(beats) % 2 ? 0.82f : 1.0f;
        // A fast rise times a slower decay, zero at the start of each beat so there is no click.
        // It peaks at phase ln(16) / 120 = 0.023, about 2 ms into the beat, at roughly 0.78 of the
        // blade level.
        const float chop = std::exp(-phase * 8.0f) * (1.0f - std::exp(-phase * 120.0f)) * blade;
        const float body = whop.band(a[i]) * chop * 1.6f;
        const float thump = sine(62.0f, t) * chop * chop * 0.7f;
        // The sixth power narrows the crack to the very top of the chop: where chop falls to half,
        // the crack falls to 1/64.
        const float crack = slap.high(b[i]) * std::pow(chop, 6.0f) * 0.25f;
        const float buzz = 0.5f + 0.5f * sine(55.0f, t);
        const float tailRotor = tail.band(c[i]) * buzz * buzz * 0.25f;
        const float turbine = (0.035f * sine(1480.0f, t) + 0.012f * sine(2960.0f, t, 1.0f)) * (1.0f + 0.15f * sine(0.5f, t));
        const float engine = rumble.low(brown.next(c[i])) * 0.6f;
        return body + thump + crack + tailRotor + turbine + engine;
    });
}

// Ten seconds of wind with slow gusts and a faint whistle.
std::vector<float> ambience(int rate)
{
    const std::size_t n = count(10.0, rate);
    LoopNoise a(n, 21), b(n, 22);
    const float r = static_cast<float>(rate);
    Svf body, whistle, rumble(90.0f, 0.7f, r);
    Pink pink;
    Brown brown;
    return periodic(n, rate, [&](std::size_t i, float t) {
        // The weights add up so that gust stays within 0 to 1, and the rates give 1, 3 and 7
        // cycles in ten seconds. A new rate must be a multiple of 0.1 Hz.
        const float gust = 0.5f + 0.25f * sine(0.1f, t) + 0.15f * sine(0.3f, t, 1.0f) + 0.1f * sine(0.7f, t, 2.0f);
        const float swirl = 0.5f + 0.5f * sine(0.2f, t, 0.5f);
        // Coefficients are refreshed only every 16 samples because the sweeps are slow. The pass
        // at i == 0 also tunes these default-constructed filters before their first sample.
        if (i % 16 == 0) {
            body.set(250.0f + 700.0f * gust, 0.9f, r);
            whistle.set(1300.0f + 500.0f * swirl, 9.0f, r);
        }
        const float air = body.band(pink.next(a[i])) * (0.3f + 0.7f * gust * gust) * 3.0f;
        const float tone = whistle.band(b[i]) * 0.12f * swirl * swirl * swirl;
        return air + tone + rumble.low(brown.next(b[i])) * 0.6f;
    });
}

// Settings for one airflow clip. The presets fill it by position, so reordering the fields would
// silently change their sound.
struct Airflow {
    float cutoff, sweep;     // rush band
    float hiss;              // upper air noise
    float whistle;           // resonant whistle level
    // The rate must be a multiple of 0.25 Hz to close the four-second loop. The depth should stay
    // below 1, since the gain swings between 1 - flutter and 1 + flutter.
    float flutterHz, flutter;
    float rumble;
};

// Four seconds of air streaming past the suit. Modulations complete whole
// cycles in the loop.
std::vector<float> airflow(int rate, const Airflow& p, std::uint64_t seed)
{
    const std::size_t n = count(4.0, rate);
    // Each clip uses two neighbouring seeds, which is why the presets are spaced by two (31, 33,
    // 35, 37, 39): no two of them share a noise table.
    LoopNoise a(n, seed), b(n, seed + 1);
    const float r = static_cast<float>(rate);
    Svf rush, hiss(2600.0f, 0.7f, r), whistle, rumble(85.0f, 0.7f, r);
    Pink pink;
    Brown brown;
    return periodic(n, rate, [&](std::size_t i, float t) {
        // Stays within 0 to 1, so the rush cutoff moves between cutoff and cutoff + sweep; the
        // glide preset covers 550 to 850 Hz.
        const float lfo = 0.5f + 0.3f * sine(0.25f, t) + 0.2f * sine(0.75f, t, 0.5f);
        if (i % 16 == 0) {
            rush.set(p.cutoff + p.sweep * lfo, 0.7f, r);
            whistle.set(1700.0f + 140.0f * sine(0.5f, t), 12.0f, r);
        }
        // The flutter depth itself fades in and out twice per loop, so the shaking comes in spells
        // instead of as a steady tremolo.
        const float flutter = 1.0f + p.flutter * sine(p.flutterHz, t) * (0.5f + 0.5f * sine(0.5f, t, 1.3f));
        const float air = rush.low(pink.next(a[i])) * 1.5f + hiss.band(b[i]) * p.hiss * lfo;
        const float tone = whistle.band(a[i]) * p.whistle * (0.4f + 0.6f * lfo);
        return (air + tone) * flutter + rumble.low(brown.next(b[i])) * p.rumble * (0.8f + 0.2f * lfo);
    });
}

std::vector<float> flightGlide(int rate) { return airflow(rate, {550.0f, 300.0f, 0.12f, 0.0f, 14.0f, 0.12f, 0.5f}, 31); }
std::vector<float> flightDive(int rate) { return airflow(rate, {1100.0f, 600.0f, 0.35f, 0.45f, 22.0f, 0.25f, 0.9f}, 33); }
// The wind at speed, which the game turns up with speed and close to terrain.
std::vector<float> wind(int rate) { return airflow(rate, {1500.0f, 900.0f, 0.55f, 0.15f, 26.0f, 0.35f, 0.5f}, 37); }
// The same wind an octave or so higher: the game crossfades to it as speed and closeness rise,
// so the roar climbs in pitch (the mixer cannot pitch a clip).
std::vector<float> windFast(int rate) { return airflow(rate, {3400.0f, 1600.0f, 0.9f, 0.3f, 34.0f, 0.4f, 0.25f}, 39); }
std::vector<float> menuPlayer(int rate) { return airflow(rate, {380.0f, 220.0f, 0.05f, 0.0f, 9.0f, 0.2f, 0.3f}, 35); }

// Sets what the songs all specify; other Song fields keep their defaults unless the caller changes
// them. Tempo is not stored but follows from seconds and bars: 20 s over 8 bars is 2.5 s a bar, or
// four beats at 96 BPM. Change one and the other must follow.
Song music(double seconds, int bars, int tonic, bool minor, std::vector<int> chords, std::uint64_t seed)
{
    Song s;
    s.seconds = seconds;
    s.bars = bars;
    s.tonic = tonic;
    s.minor = minor;
    s.chords = std::move(chords);
    s.seed = seed;
    return s;
}

// 96 BPM, A minor: plucked arpeggios over a groove.
std::vector<float> music1(int rate)
{
    Song s = music(20.0, 8, 57, true, {0, 5, 2, 6}, 1);
    s.arpStyle = 1;
    s.arpVoice = Voice::Pluck;
    s.bassStyle = 2;
    s.drumStyle = 2;
    s.leadVoice = Voice::Flute;
    return renderSong(s, rate);
}

// 80 BPM, D major: airy pads, piano and bell tune, light percussion.
std::vector<float> music2(int rate)
{
    Song s = music(24.0, 8, 62, false, {0, 4, 5, 3}, 2);
    s.arpStyle = 3;
    s.arpVoice = Voice::Piano;
    s.bassStyle = 0;
    s.drumStyle = 1;
    s.leadVoice = Voice::Bell;
    s.leadLevel = 0.45f;
    s.reverbSize = 0.75f;
    return renderSong(s, rate);
}

// 137 BPM, B minor: driving; the tune comes in for the second half.
std::vector<float> music3(int rate)
{
    Song s = music(28.0, 16, 59, true, {0, 6, 5, 6}, 3);
    s.arpStyle = 2;
    s.arpVoice = Voice::Pluck;
    s.arpLevel = 0.25f;
    s.bassStyle = 1;
    s.drumStyle = 3;
    s.drumLevel = 0.45f;
    s.leadVoice = Voice::Flute;
    s.melodyFrom = 8;
    return renderSong(s, rate);
}

// 120 BPM, G major: an eight-bar progression, piano arpeggios and a tune.
std::vector<float> music4(int rate)
{
    Song s = music(32.0, 16, 55, false, {0, 2, 3, 4, 5, 3, 0, 4}, 4);
    s.arpStyle = 1;
    s.arpVoice = Voice::Piano;
    s.bassStyle = 2;
    s.drumStyle = 2;
    s.leadVoice = Voice::Flute;
    return renderSong(s, rate);
}

// 100 BPM, C major: calm, no drums, for the menus.
std::vector<float> menuMusic(int rate)
{
    Song s = music(19.2, 8, 60, false, {0, 5, 3, 4}, 5);
    s.arpStyle = 3;
    s.arpVoice = Voice::Bell;
    s.arpLevel = 0.18f;
    s.bassStyle = 0;
    s.bassLevel = 0.35f;
    s.drumStyle = 0;
    s.leadVoice = Voice::Piano;
    s.leadLevel = 0.4f;
    s.reverbSize = 0.85f;
    return renderSong(s, rate);
}

// --- one-shots -----------------------------------------------------------

struct Timed {
    // Start time in seconds from the beginning of the clip.
    double at;
    float midi;
    // Seconds the note is held; the release tail comes on top of this.
    float gate;
    float velocity;
};

std::vector<float> sequence(int rate, double seconds, Voice v, const std::vector<Timed>& notes, float gain)
{
    // The bus length is fixed. With wrapping off, place() drops whatever part of a note's tail
    // runs past the end, so the result has exactly the requested length.
    std::vector<float> bus(count(seconds, rate), 0.0f);
    for (const Timed& n : notes)
        place(bus, renderNote(v, midiToHz(n.midi), n.gate, n.velocity, rate), std::lround(n.at * rate), gain, false);
    return bus;
}

void mixInto(std::vector<float>& out, const std::vector<float>& in, float gain)
{
    // Both start at sample 0, and out keeps its length: a longer input is cut to fit.
    place(out, in, 0, gain, false);
}

std::vector<float> withRoom(const std::vector<float>& dry, int rate, float size, float level)
{
    // The dry sound stays at full level and level scales only the added reverb. The clip is not
    // lengthened, so the seconds chosen by the caller must leave space for the tail.
    std::vector<float> out = dry;
    addReverb(out, dry, rate, size, 0.4f, level, false);
    return out;
}

// Noise swept through a band-pass: the sound of something rushing past.
std::vector<float> whoosh(int rate, double seconds, float fromHz, float peakHz, float toHz, std::uint64_t seed)
{
    const std::size_t n = count(seconds, rate);
    std::vector<float> out(n);
    Rng rng(seed);
    Pink pink;
    Svf band;
    const float r = static_cast<float>(rate);
    for (std::size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // Two straight ramps that meet at the midpoint. For passby, u = 0.25 gives 300 + 2300 *
        // 0.5 = 1450 Hz, u = 0.5 gives 2600 Hz and u = 0.75 gives 1550 Hz.
        const float hz = u < 0.5f ? fromHz + (peakHz - fromHz) * (u * 2.0f) : peakHz + (toHz - peakHz) * (u * 2.0f - 1.0f);
        if (i % 8 == 0)
            band.set(hz, 1.4f, r);
        // A squared half sine: silent at the start, loudest at u = 0.5 where the sweep reaches
        // peakHz, and close to silent at the end.
        const float env = std::pow(std::sin(std::numbers::pi_v<float> * u), 2.0f);
        const float w = rng.bipolar();
        // The same white sample feeds the pink filter and is added directly, which restores some
        // of the highs that the pink filter takes away.
        out[i] = band.band(pink.next(w) * 2.0f + w * 0.3f) * env;
    }
    return out;
}

// Rock rushing past close by.
std::vector<float> passby(int rate) { return whoosh(rate, 0.9, 300.0f, 2600.0f, 500.0f, 43); }

std::vector<float> checkpoint(int rate)
{
    // Notes C, E, G and high C, 70 ms apart, with the last one held longer and struck harder.
    const auto chime = sequence(rate, 1.6, Voice::Bell,
                                {{0.0, 84, 0.1f, 0.8f}, {0.07, 88, 0.1f, 0.8f}, {0.14, 91, 0.1f, 0.85f}, {0.21, 96, 0.3f, 0.9f}},
                                1.0f);
    return withRoom(chime, rate, 0.5f, 0.6f);
}

std::vector<float> stunt(int rate)
{
    std::vector<float> out = whoosh(rate, 1.6, 500.0f, 3000.0f, 2400.0f, 41);
    // Halved before the notes go in, so the rush stays behind the sparkle.
    for (float& s : out)
        s *= 0.5f;
    const auto sparkle = sequence(rate, 1.6, Voice::Piano,
                                  {{0.10, 79, 0.08f, 0.8f}, {0.17, 83, 0.08f, 0.8f}, {0.24, 86, 0.08f, 0.8f}, {0.31, 91, 0.4f, 0.9f}},
                                  0.9f);
    mixInto(out, sparkle, 1.0f);
    // One quiet bell a fifth above the last piano note, struck at the same moment.
    mixInto(out, sequence(rate, 1.6, Voice::Bell, {{0.31, 98, 0.3f, 0.5f}}, 1.0f), 0.5f);
    return withRoom(out, rate, 0.5f, 0.5f);
}

// Rising fanfare over a C major chord, a timpani-like kick under the first
// and last notes, and a bell shimmer on top.
std::vector<float> complete(int rate)
{
    const double len = 3.2;
    // The last note starts at 0.92 s, together with the chord, the second kick and the first
    // shimmer bell. It is held 1.3 s and released over 0.15 * 6 = 0.9 s, ending at 3.12 s, just
    // inside the clip.
    std::vector<float> out = sequence(rate, len, Voice::Brass,
                                      {{0.00, 67, 0.12f, 0.8f}, {0.14, 72, 0.12f, 0.8f}, {0.28, 76, 0.12f, 0.85f},
                                       {0.42, 79, 0.28f, 0.9f}, {0.76, 76, 0.12f, 0.8f}, {0.92, 79, 1.3f, 1.0f}},
                                      0.8f);
    mixInto(out, sequence(rate, len, Voice::Brass, {{0.92, 60, 1.3f, 0.7f}, {0.92, 64, 1.3f, 0.7f}, {0.92, 67, 1.3f, 0.7f}}, 0.5f),
            1.0f);
    mixInto(out, sequence(rate, len, Voice::Bell, {{0.92, 84, 0.2f, 0.5f}, {1.0, 88, 0.2f, 0.5f}, {1.08, 91, 0.2f, 0.5f}, {1.16, 96, 0.4f, 0.6f}}, 1.0f),
            0.6f);
    // Both kicks draw from one generator, so their noise differs; swapping the two calls would
    // change the output.
    Rng rng(51);
    place(out, renderDrum(Drum::Kick, 1.0f, rate, rng), 0, 0.8f, false);
    place(out, renderDrum(Drum::Kick, 1.0f, rate, rng), std::lround(0.92 * rate), 0.9f, false);
    return withRoom(out, rate, 0.6f, 0.6f);
}

// Falling minor phrase for a failed run, so a crash does not sound like a win.
std::vector<float> fail(int rate)
{
    const double len = 2.6;
    // G slides by semitones through F sharp to F and lands on E flat, which makes a C minor chord
    // with the G and C added below.
    std::vector<float> out = sequence(rate, len, Voice::Brass,
                                      {{0.00, 67, 0.2f, 0.8f}, {0.24, 66, 0.2f, 0.75f}, {0.48, 65, 0.2f, 0.7f},
                                       {0.72, 63, 1.1f, 0.75f}},
                                      0.8f);
    mixInto(out, sequence(rate, len, Voice::Brass, {{0.72, 55, 1.1f, 0.6f}, {0.72, 60, 1.1f, 0.6f}}, 0.5f), 1.0f);
    Rng rng(91);
    place(out, renderDrum(Drum::Kick, 0.8f, rate, rng), std::lround(0.72 * rate), 0.7f, false);
    return withRoom(out, rate, 0.6f, 0.5f);
}

// A heavy thud with a crunch and some debris.
std::vector<float> hit(int rate)
{
    const std::size_t n = count(0.9, rate);
    std::vector<float> out(n);
    Rng rng(61);
    const float r = static_cast<float>(rate);
    Svf crunch(900.0f, 0.7f, r), debris(2600.0f, 1.0f, r);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / r;
        // Accumulates cycles instead of computing sin(hz * t), because the pitch is moving: it
        // drops from 108 Hz towards 38 Hz with a 60 ms time constant.
        phase += (38.0f + 70.0f * std::exp(-t / 0.06f)) / r;
        const float w = rng.bipolar();
        // Occasional spikes whose chance per sample starts at 0.002, or about 44 a second at 22050
        // Hz, and dies away. The second random draw happens only on a spike.
        const float crackle = rng.uniform() < 0.002f * std::exp(-t / 0.2f) ? rng.bipolar() * 3.0f : 0.0f;
        const float x = std::sin(kTwoPi * phase) * std::exp(-t / 0.18f) + crunch.low(w) * 1.5f * std::exp(-t / 0.07f) +
                        debris.band(w + crackle) * 0.6f * std::exp(-t / 0.05f);
        // tanh rounds off the loud start and keeps the result within -1 to 1. The last factor is a
        // straight fade over the final 50 ms.
        out[i] = std::tanh(x * 1.8f) * std::min(1.0f, (0.9f - t) / 0.05f);
    }
    return out;
}

std::vector<float> playerStunt(int rate)
{
    std::vector<float> out = whoosh(rate, 0.7, 350.0f, 2600.0f, 700.0f, 71);
    const auto late = whoosh(rate, 0.6, 300.0f, 1800.0f, 500.0f, 72);
    // The second rush ends at 0.08 + 0.6 = 0.68 s, so it fits the 0.7 s buffer without being cut.
    place(out, late, std::lround(0.08 * rate), 0.5f, false);
    // Must come before the bell is mixed in, since mixing never grows the buffer and the bell
    // would otherwise stop at 0.7 s.
    out.resize(count(1.0, rate), 0.0f);
    mixInto(out, sequence(rate, 1.0, Voice::Bell, {{0.3, 91, 0.2f, 0.3f}}, 1.0f), 0.3f);
    return withRoom(out, rate, 0.3f, 0.3f);
}

// A short wooden tick for buttons.
std::vector<float> click(int rate)
{
    const std::size_t n = count(0.07, rate);
    std::vector<float> out(n);
    Rng rng(81);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Two tones and a noise burst with separate decays: the noise is gone within a few
        // milliseconds and the lower tone lasts longest.
        const float x = std::sin(kTwoPi * 1800.0f * t) * std::exp(-t / 0.006f) +
                        0.5f * std::sin(kTwoPi * 900.0f * t) * std::exp(-t / 0.014f) +
                        0.3f * rng.bipolar() * std::exp(-t / 0.0015f);
        // Fades the last 10 ms so the clip ends near zero instead of on a step.
        out[i] = x * std::min(1.0f, (0.07f - t) / 0.01f);
    }
    return out;
}

}  // namespace

const std::vector<Recipe>& recipes()
{
    // Built once, on the first call, and shared by reference afterwards. In each row exactly one
    // target is above zero: the RMS for loops, the peak for one-shots.
    static const std::vector<Recipe> all = {
        {"helicopter", true, 0.12f, 0.0f, helicopter},
        {"ambience", true, 0.06f, 0.0f, ambience},
        {"music1", true, 0.11f, 0.0f, music1},
        {"music2", true, 0.11f, 0.0f, music2},
        {"music3", true, 0.11f, 0.0f, music3},
        {"music4", true, 0.11f, 0.0f, music4},
        {"flight_glide", true, 0.08f, 0.0f, flightGlide},
        {"flight_dive", true, 0.10f, 0.0f, flightDive},
        {"checkpoint", false, 0.0f, 0.7f, checkpoint},
        {"stunt", false, 0.0f, 0.7f, stunt},
        {"complete", false, 0.0f, 0.75f, complete},
        {"fail", false, 0.0f, 0.7f, fail},
        {"hit", false, 0.0f, 0.85f, hit},
        {"playerstunt", false, 0.0f, 0.6f, playerStunt},
        {"menumusic", true, 0.10f, 0.0f, menuMusic},
        {"click", false, 0.0f, 0.5f, click},
        {"menuplayer", true, 0.05f, 0.0f, menuPlayer},
        {"wind", true, 0.10f, 0.0f, wind},
        {"windfast", true, 0.10f, 0.0f, windFast},
        {"passby", false, 0.0f, 0.7f, passby},
    };
    return all;
}

}  // namespace ws::sfx
