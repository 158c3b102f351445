#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ws {

// The sound device when one opens, else the silent backend after one warning.
// `silent` (headless runs) skips the device without a warning.
//
// No retry on SDL's dummy driver: it would mix into nothing on a thread of
// its own, while the silent backend keeps the same timing for free.
std::unique_ptr<AudioBackend> openAudioBackend(std::vector<std::filesystem::path> clipDirs, bool silent);

}  // namespace ws
