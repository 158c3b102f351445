/*
 * Composes a loop bar by bar and mixes it down. Parts give pitches as scale degrees and times in
 * beats; pitch() and at() turn these into hertz and samples, and place() adds the rendered sound
 * to one of two buses as long as the loop. Bass and drums go to dry_, while pad, arpeggio and
 * melody go to send_, the reverb's input. render() fills both buses first, then adds the reverb
 * and send_ itself to a copy of dry_ and bends the sum through tanh.
 */
#include "tools/sfxgen/Song.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/sfxgen/Mixing.h"

namespace ws::sfx {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Note {
    int slot;    // start, in eighths from the phrase start
    int length;  // in eighths
};

// Two-bar rhythms for the melody, in eighths.
const std::vector<Note> kRhythms[] = {
    {{0, 2}, {2, 1}, {3, 1}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
    {{0, 3}, {3, 1}, {4, 2}, {6, 2}, {8, 3}, {11, 1}, {12, 4}},
    {{1, 1}, {2, 2}, {4, 2}, {6, 1}, {7, 3}, {10, 2}, {12, 2}, {14, 2}},
    {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
};

class Composer {
public:
    Composer(const Song& song, int rate)
        : song_(song), rate_(rate), total_(static_cast<std::size_t>(song.seconds * rate)),
          barSeconds_(song.seconds / song.bars), beatSeconds_(barSeconds_ / 4.0), dry_(total_, 0.0f),
          send_(total_, 0.0f), rng_(song.seed)
    {
    }

    std::vector<float> render()
    {
        for (int bar = 0; bar < song_.bars; ++bar) {
            padBar(bar);
            bassBar(bar);
            arpBar(bar);
            drumBar(bar);
        }
        melody();
        std::vector<float> out = dry_;
        addReverb(out, send_, rate_, song_.reverbSize, 0.5f, 1.0f, true);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = std::tanh((out[i] + send_[i]) * 1.1f);
        return out;
    }

private:
    // Needs at least one chord, since the modulo divides by the list's size.
    int chord(int bar) const { return song_.chords[static_cast<std::size_t>(bar) % song_.chords.size()]; }

    float pitch(int degree) const
    {
        // floor, not truncation, so degrees below the tonic work: -3 gives octave -1 and step 4,
        // which is 7 - 12 = -5 semitones.
        const int octave = static_cast<int>(std::floor(degree / 7.0));
        const int step = degree - octave * 7;
        const int* scale = song_.minor ? kMinor : kMajor;
        return midiToHz(static_cast<float>(song_.tonic + scale[step] + 12 * octave));
    }

    // Rounds from the absolute beat, so errors don't add up along the loop. With 20 s over 8 bars
    // a beat is 0.625 s, and beat 1 at 44100 Hz is sample 27563.
    long at(double beats) const { return std::lround(beats * beatSeconds_ * rate_); }

    void note(std::vector<float>& bus, Voice v, int degree, double startBeat, double beats, float vel, float gain)
    {
        place(bus, renderNote(v, pitch(degree), static_cast<float>(beats * beatSeconds_), vel, rate_), at(startBeat),
              gain, true);
    }

    void padBar(int bar)
    {
        const int c = chord(bar);
        for (int i = 0; i < 3; ++i) {
            int d = (c + 2 * i) % 7;
            // For chords 0..6 this folds the triad into -2..4: chord 4 stacks 4, 6 and 8, which
            // become 4, -1 and 1.
            if (d > 4)
                d -= 7;  // keep the voicing close around the tonic
            note(send_, Voice::Pad, d, bar * 4.0, 4.0, 0.8f, song_.padLevel * 0.5f);
        }
    }

    void bassBar(int bar)
    {
        // Chords above 3 drop a further octave, so chords 0..6 keep the root within -10..-4: chord
        // 3 gives -4 and chord 4 gives -10.
        const int root = (chord(bar) > 3 ? chord(bar) - 7 : chord(bar)) - 7;  // an octave under the pad
        const double b = bar * 4.0;
        const float g = song_.bassLevel;
        switch (song_.bassStyle) {
        case 0:
            note(dry_, Voice::Bass, root, b, 2.8, 0.8f, g);
            note(dry_, Voice::Bass, root + 4, b + 3.0, 0.9, 0.6f, g);
            break;
        case 1:
            for (int e = 0; e < 8; ++e)
                note(dry_, Voice::Bass, e == 6 ? root + 7 : root, b + e * 0.5, 0.4, e % 2 ? 0.6f : 0.9f, g);
            break;
        default:
            note(dry_, Voice::Bass, root, b, 1.4, 0.9f, g);
            note(dry_, Voice::Bass, root, b + 1.5, 0.9, 0.7f, g);
            note(dry_, Voice::Bass, root + 4, b + 2.5, 0.4, 0.7f, g);
            note(dry_, Voice::Bass, root + 7, b + 3.0, 0.9, 0.8f, g);
            break;
        }
    }

    void arpBar(int bar)
    {
        if (song_.arpStyle == 0)
            return;
        const int c = chord(bar);
        const int tones[4] = {c + 7, c + 9, c + 11, c + 14};
        const double b = bar * 4.0;
        if (song_.arpStyle == 2) {
            // Six steps don't divide sixteen, so the pattern is cut off at the bar line: step 15
            // plays tones[3], and the next bar starts again from tones[0].
            constexpr int order[6] = {0, 1, 2, 3, 2, 1};
            for (int s = 0; s < 16; ++s)
                note(send_, song_.arpVoice, tones[order[s % 6]], b + s * 0.25, 0.3, s % 4 ? 0.55f : 0.8f,
                     song_.arpLevel);
            return;
        }
        constexpr int up[8] = {0, 1, 2, 3, 0, 1, 2, 3};
        constexpr int broken[8] = {0, 2, 1, 3, 0, 2, 1, 2};
        const int* order = song_.arpStyle == 1 ? up : broken;
        for (int e = 0; e < 8; ++e)
            note(send_, song_.arpVoice, tones[order[e]], b + e * 0.5, 0.6, e % 2 ? 0.55f : 0.8f, song_.arpLevel);
    }

    void hit(Drum d, double beat, float vel)
    {
        place(dry_, renderDrum(d, vel, rate_, rng_), at(beat), song_.drumLevel, true);
    }

    void drumBar(int bar)
    {
        const double b = bar * 4.0;
        const bool last = bar == song_.bars - 1;
        switch (song_.drumStyle) {
        case 0:
            return;
        case 1:
            hit(Drum::Kick, b, 0.7f);
            hit(Drum::Kick, b + 2.5, 0.5f);
            for (int e = 0; e < 8; ++e)
                hit(Drum::Shaker, b + e * 0.5, e % 2 ? 0.5f : 0.3f);
            return;
        case 2:
            hit(Drum::Kick, b, 0.9f);
            hit(Drum::Kick, b + 2.5, 0.7f);
            if (bar % 2)
                hit(Drum::Kick, b + 1.75, 0.5f);
            hit(Drum::Snare, b + 1.0, 0.7f);
            hit(Drum::Snare, b + 3.0, 0.7f);
            for (int e = 0; e < 8; ++e)
                hit(Drum::Hat, b + e * 0.5, e % 2 ? 0.6f : 0.35f);
            break;
        default:
            for (int q = 0; q < 4; ++q)
                hit(Drum::Kick, b + q, 0.9f);
            hit(Drum::Snare, b + 1.0, 0.75f);
            hit(Drum::Snare, b + 3.0, 0.75f);
            for (int s = 0; s < 16; ++s)
                hit(s % 4 == 2 ? Drum::OpenHat : Drum::Hat, b + s * 0.25, s % 2 ? 0.3f : 0.5f);
            break;
        }
        // Styles 0 and 1 have returned by now, so only the fuller grooves get the fill. Its hits
        // rise from 0.4 to 0.76, and the first falls on top of the regular snare at beat 3.
        if (last)  // a fill that leads back into the top of the loop
            for (int s = 0; s < 4; ++s)
                hit(Drum::Snare, b + 3.0 + s * 0.25, 0.4f + 0.12f * static_cast<float>(s));
    }

    // Strong beats land on chord tones near the last note; the rest step
    // through the scale. Phrases repeat (A B A C) so the tune is memorable.
    void phrase(int startBar, const std::vector<Note>& rhythm, std::uint64_t seed, bool resolve)
    {
        // A generator of its own makes the phrase depend only on its arguments and the song, not
        // on how many numbers the drums have drawn. Equal seeds and rhythms therefore repeat the
        // tune, except where the chords differ.
        Rng r(seed);
        int prev = 9;
        for (std::size_t n = 0; n < rhythm.size(); ++n) {
            const Note& nt = rhythm[n];
            const int bar = startBar + nt.slot / 8;
            if (bar >= song_.bars)
                return;
            const int c = chord(bar);
            int deg;
            const bool lastNote = n + 1 == rhythm.size();
            if (nt.slot % 4 == 0 || lastNote) {
                int best = prev, bestDist = 99;
                for (int d = 3; d <= 13; ++d) {
                    // Scale steps above the chord root, wrapped to 0..6 even when d is below c: d
                    // = 3 over c = 5 gives 5.
                    const int rel = ((d - c) % 7 + 7) % 7;
                    // A resolving phrase must end on the tonic, and 7 is the only multiple of 7
                    // within 3..13.
                    const bool chordTone = resolve && lastNote ? d % 7 == 0 : (rel == 0 || rel == 2 || rel == 4);
                    // Doubling the distance lets the random 0 or 1 settle only ties between
                    // equally near tones. From 8 over chord 0, both 7 and 9 score 2 or 3, and the
                    // lower wins if they are equal. The draw comes before the chord test, so each
                    // search uses the same count of numbers whatever the chord.
                    const int dist = std::abs(d - prev) * 2 + r.below(2);
                    if (chordTone && dist < bestDist) {
                        best = d;
                        bestDist = dist;
                    }
                }
                deg = best;
            } else {
                // Single steps are twice as likely as skips of two. At the edge of the range the
                // clamp can repeat the previous note.
                constexpr int steps[6] = {-1, 1, -1, 1, -2, 2};
                deg = std::clamp(prev + steps[r.below(6)], 3, 13);
            }
            prev = deg;
            const double beat = startBar * 4.0 + nt.slot * 0.5;
            // The melody is chosen in 3..13 and sounds an octave higher. Notes last 0.9 of their
            // slot, which leaves a small gap before the next.
            note(send_, song_.leadVoice, deg + 7, beat, nt.length * 0.5 * 0.9, nt.slot % 4 == 0 ? 0.85f : 0.7f,
                 song_.leadLevel);
        }
    }

    void melody()
    {
        const auto& ra = kRhythms[song_.seed % 4];
        const auto& rb = kRhythms[(song_.seed + 1) % 4];
        // Only whole eight-bar passes are written: with 16 bars and melodyFrom 4, the tune covers
        // bars 4 to 11 and then rests.
        for (int start = song_.melodyFrom; start + 8 <= song_.bars; start += 8) {
            const std::uint64_t s = song_.seed * 131 + static_cast<std::uint64_t>(start);
            phrase(start + 0, ra, s + 1, false);
            phrase(start + 2, rb, s + 2, false);
            // Same rhythm and seed as the first phrase, which is what makes the A section return.
            phrase(start + 4, ra, s + 1, false);
            phrase(start + 6, kRhythms[(song_.seed + 3) % 4], s + 3, true);
        }
    }

    const Song& song_;
    int rate_;
    // Members are initialised in this order, so total_ must stay above the buses that take their
    // length from it, and barSeconds_ before beatSeconds_.
    std::size_t total_;
    double barSeconds_, beatSeconds_;
    std::vector<float> dry_, send_;
    Rng rng_;
};

}  // namespace

std::vector<float> renderSong(const Song& song, int rate) { return Composer(song, rate).render(); }

}  // namespace ws::sfx
