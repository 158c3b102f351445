#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

void registerAudioTypes(TypeRegistry& registry)
{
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
    registry.add<AudioListener>("AudioListener");
}

}  // namespace ws
