#pragma once
#include <cstdint>
#include <vector>

#include "tools/sfxgen/Instruments.h"

namespace ws::sfx {

// A looping piece: chords per bar, pad, bass, arpeggio, drums and a melody
// made up from the chords. Everything wraps at the loop point.
struct Song {
    double seconds = 20.0;
    int bars = 8;
    int tonic = 57;  // MIDI note of the key's tonic, around the pad's register
    bool minor = false;
    std::vector<int> chords;  // scale degree (0 = tonic) per bar, repeated
    int arpStyle = 1;         // 0 none, 1 eighths up, 2 sixteenths up and down, 3 broken eighths
    Voice arpVoice = Voice::Pluck;
    int bassStyle = 0;        // 0 long notes, 1 eighth pulse, 2 syncopated
    int drumStyle = 0;        // 0 none, 1 light, 2 groove, 3 driving
    Voice leadVoice = Voice::Flute;
    int melodyFrom = 0;       // first bar of the melody; bars >= this carry it
    float padLevel = 0.35f, bassLevel = 0.5f, arpLevel = 0.3f, leadLevel = 0.35f, drumLevel = 0.5f;
    float reverbSize = 0.6f;
    std::uint64_t seed = 1;
};

std::vector<float> renderSong(const Song& song, int rate);

}  // namespace ws::sfx
