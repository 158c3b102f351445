/*
 * Resolves clip names through the finder, has the subclass read each file once and keeps the
 * handle by name. It also holds the voice numbering and volume clamping for the backends.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ws {

AudioBackend::AudioBackend(std::vector<std::filesystem::path> clipDirs) : finder_(std::move(clipDirs)) {}

AudioClip AudioBackend::load(std::string_view clipName)
{
    if (clipName.empty())
        return {};
    if (auto it = loaded_.find(clipName); it != loaded_.end())
        return it->second;
    AudioClip clip;
    if (auto file = finder_.find(clipName)) {
        clip = loadFile(*file);
        if (!clip)
            Log::warning("audio: cannot read clip file " + file->string());
    } else {
        Log::warning("audio: no clip named \"" + std::string(clipName) + "\" in " + finder_.describe());
    }
    // Failures are remembered too, so each missing clip warns once.
    loaded_.emplace(std::string(clipName), clip);
    return clip;
}

std::uint64_t AudioBackend::newVoiceSerial()
{
    // Shared by all backends and raised before use, so numbering starts at 1 and 0 stays free for
    // "no voice".
    static std::uint64_t serial = 0;
    return ++serial;
}

float AudioBackend::clampVolume(float v)
{
    // std::clamp would let NaN through. Infinity also gives silence here, not full volume.
    if (!std::isfinite(v))
        return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace ws
