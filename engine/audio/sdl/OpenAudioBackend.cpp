/*
 * Picks the backend to play through, so that the caller gets a working one whether or not a device
 * opens.
 */
#include "engine/audio/sdl/OpenAudioBackend.h"

#include <string>

#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace ws {

std::unique_ptr<AudioBackend> openAudioBackend(std::vector<std::filesystem::path> clipDirs, bool silent)
{
    if (!silent) {
        std::string why;
        // Passes a copy of clipDirs, because the silent fallback still needs the folders.
        if (auto device = SdlMixerBackend::open(clipDirs, &why))
            return device;
        Log::warning("audio: no sound device (" + why + "); the game runs silent");
    }
    return std::make_unique<SilentBackend>(std::move(clipDirs));
}

}  // namespace ws
