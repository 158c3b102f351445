/*
 * Simulates playback by bookkeeping alone: loadFile() stores a clip's length, play() copies it
 * into a Voice, and advance() moves the voices on. A voice counts as playing for as long as it is
 * in voices_, so stopping and ending both mean removing it.
 */
#include "engine/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/ClipFileInfo.h"

namespace ws {

SilentBackend::SilentBackend(std::vector<std::filesystem::path> clipDirs) : AudioBackend(std::move(clipDirs)) {}

AudioClip SilentBackend::loadFile(const std::filesystem::path& file)
{
    const auto len = readClipLength(finder().files(), file);
    if (!len)
        return {};
    lengths_.push_back(*len);
    // The id is the count after the push: the first clip gets 1, and 0 is left to mean no clip.
    return AudioClip{static_cast<int>(lengths_.size())};
}

double SilentBackend::length(AudioClip clip) const
{
    if (clip.id <= 0 || clip.id > static_cast<int>(lengths_.size()))
        return 0.0;
    return lengths_[static_cast<std::size_t>(clip.id - 1)];
}

AudioVoice SilentBackend::play(AudioClip clip, bool loop, float volume, bool mute)
{
    if (clip.id <= 0 || clip.id > static_cast<int>(lengths_.size()))
        return {};
    const AudioVoice handle{newVoiceSerial()};
    voices_.push_back({handle, length(clip), 0.0, loop, clampVolume(volume), mute});
    return handle;
}

void SilentBackend::stop(AudioVoice voice)
{
    std::erase_if(voices_, [voice](const Voice& v) { return v.handle == voice; });
}

void SilentBackend::setVolume(AudioVoice voice, float volume, bool mute)
{
    if (Voice* v = findVoice(voice)) {
        v->volume = clampVolume(volume);
        v->mute = mute;
    }
}

float SilentBackend::heardVolume(AudioVoice voice) const
{
    const Voice* v = findVoice(voice);
    return v && !v->mute ? v->volume : 0.0f;
}

void SilentBackend::advance(double seconds)
{
    // Written as a negation so that NaN returns here too, as well as zero and negative steps.
    if (!(seconds > 0.0))
        return;
    for (Voice& v : voices_) {
        v.elapsed += seconds;
        // Wraps any overshoot: length 2.0, elapsed 1.9 and a step of 0.3 give 0.2. A loop of
        // length 0 is left out, since fmod by zero gives NaN.
        if (v.loop && v.length > 0.0)
            v.elapsed = std::fmod(v.elapsed, v.length);
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.elapsed >= v.length; });
}

double SilentBackend::position(AudioVoice voice) const
{
    const Voice* v = findVoice(voice);
    return v ? v->elapsed : 0.0;
}

const SilentBackend::Voice* SilentBackend::findVoice(AudioVoice handle) const
{
    if (!handle)
        return nullptr;
    auto it = std::find_if(voices_.begin(), voices_.end(), [handle](const Voice& v) { return v.handle == handle; });
    return it == voices_.end() ? nullptr : &*it;
}

SilentBackend::Voice* SilentBackend::findVoice(AudioVoice handle)
{
    // Casting const away is allowed because this overload runs only on a non-const object.
    return const_cast<Voice*>(std::as_const(*this).findVoice(handle));
}

}  // namespace ws
