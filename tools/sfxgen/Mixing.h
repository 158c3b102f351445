#pragma once
#include <vector>

namespace ws::sfx {

// Adds `sound` into `bus` at `start` (in samples). Loops wrap the overhang to
// the front, so a tail that crosses the loop point is heard after the jump.
void place(std::vector<float>& bus, const std::vector<float>& sound, long start, float gain, bool wrap);

// Adds the reverb of `send` into `out`. Looped: the room runs over the loop
// until its tail has settled, so the end of the loop flows into its start.
void addReverb(std::vector<float>& out, const std::vector<float>& send, int rate, float size, float damp, float level,
               bool looped);

// Scales to the loudness wanted: loops by their RMS, one-shots by their peak,
// never above `peakLimit`.
void normalize(std::vector<float>& v, float targetRms, float targetPeak, float peakLimit);

// Fades both ends of a one-shot, so it neither starts nor stops with a click.
void fadeEdges(std::vector<float>& v, int rate, float inSeconds, float outSeconds);

}  // namespace ws::sfx
