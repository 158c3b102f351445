#pragma once
#include <vector>

#include "tools/sfxgen/Rng.h"

namespace ws::sfx {

enum class Voice { Pad, Bass, Pluck, Piano, Bell, Flute, Brass };
enum class Drum { Kick, Snare, Hat, OpenHat, Shaker };

float midiToHz(float note);

// One note, held for `gate` seconds, with its release tail. Starts and ends at zero.
std::vector<float> renderNote(Voice voice, float freq, float gate, float velocity, int rate);
std::vector<float> renderDrum(Drum drum, float velocity, int rate, Rng& rng);

}  // namespace ws::sfx
