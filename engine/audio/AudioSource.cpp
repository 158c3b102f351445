/*
 * Plays one clip at a time by holding a voice handle from the backend. play() gives up the old
 * voice, loads the clip by name and stores the new handle; the volume, mute, spatial and distance
 * setters then reach a running voice through applyVolume(). The level sent is the source's volume
 * times its distance attenuation, with mute passed separately.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

AudioSystem* AudioSource::system() const { return engine().services().get<AudioSystem>(); }

void AudioSource::setClip(std::string name)
{
    // Setting the same name again leaves the voice running. A new name only stops the old clip;
    // play() must be called to hear the new one.
    if (name != clip_)
        stop();
    clip_ = std::move(name);
}

void AudioSource::setVolume(float volume)
{
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    applyVolume();
}

void AudioSource::setMute(bool mute)
{
    mute_ = mute;
    applyVolume();
}

void AudioSource::setSpatial(bool on)
{
    spatial_ = on;
    applyVolume();
}

void AudioSource::setDistances(float minDistance, float maxDistance)
{
    minDistance_ = minDistance;
    maxDistance_ = maxDistance;
    applyVolume();
}

float AudioSource::rolloff(float distance, float minDistance, float maxDistance)
{
    // Testing the near limit first means the division is reached only when minDistance < distance
    // < maxDistance, so the divisor is positive. With limits 10 and 50, a distance of 20 gives 30
    // / 40 = 0.75.
    if (!(distance > minDistance))
        return 1.0f;
    if (!(distance < maxDistance))
        return 0.0f;
    return (maxDistance - distance) / (maxDistance - minDistance);
}

float AudioSource::attenuation() const
{
    Vec3 ear;
    // Without a system or a listener position there is no distance to measure, so the source plays
    // at full volume.
    if (!spatial_ || !system() || !system()->listenerPosition(ear))
        return 1.0f;
    return rolloff(glm::length(transform().position() - ear), minDistance_, maxDistance_);
}

void AudioSource::applyVolume()
{
    // Attenuation is measured at the moment of the call, so a source that has moved needs another
    // call to be heard at its new distance.
    if (AudioSystem* s = system(); s && voice_)
        s->backend().setVolume(voice_, volume_ * attenuation(), mute_);
}

void AudioSource::play()
{
    if (!isActiveAndEnabled() || object().destroying())
        return;
    AudioSystem& s = AudioSystem::of(engine());
    AudioBackend& backend = s.backend();
    backend.stop(voice_);
    // Cleared before loading, so a clip that cannot be loaded leaves the source silent and without
    // a stale handle.
    voice_ = {};
    const AudioClip clip = backend.load(clip_);
    if (!clip)
        return;
    voice_ = backend.play(clip, loop_, volume_ * attenuation(), mute_);
    if (voice_)
        s.sourceStarted(*this);
}

void AudioSource::stop()
{
    if (AudioSystem* s = system(); s && voice_)
        s->backend().stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const
{
    AudioSystem* s = system();
    return s && voice_ && s->backend().isPlaying(voice_);
}

float AudioSource::clipLength() const
{
    if (clip_.empty())
        return 0.0f;
    AudioBackend& backend = AudioSystem::of(engine()).backend();
    // Asking for the length loads the clip if it is not loaded yet, so a missing clip may give its
    // warning here.
    return static_cast<float>(backend.length(backend.load(clip_)));
}

float AudioSource::heardVolume() const
{
    AudioSystem* s = system();
    return s && voice_ ? s->backend().heardVolume(voice_) : 0.0f;
}

void AudioSource::onEnable()
{
    // Applies each time the component is enabled, not just the first: onDisable() stops the voice,
    // and enabling starts the clip again from its beginning.
    if (playOnAwake_ && !clip_.empty())
        play();
}

void AudioSource::onDisable() { stop(); }

// Does nothing more if onDisable() has already cleared the handle.
void AudioSource::onDestroy() { stop(); }

void AudioSource::registerType(TypeRegistry& registry) {
    // play and stop take no argument, so an Animator event on the same object can call them by
    // name; setVolume and setMute take one and are passed over.
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip_)
        .field("loop", &AudioSource::loop_)
        .field("volume", &AudioSource::volume_).range(0, 1)
        .field("mute", &AudioSource::mute_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("spatial", &AudioSource::spatial_)
        .field("minDistance", &AudioSource::minDistance_).positive(1e6)
        .field("maxDistance", &AudioSource::maxDistance_).positive(1e6)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop)
        .method("setVolume", &AudioSource::setVolume)
        .method("setMute", &AudioSource::setMute);
}

}  // namespace ws
