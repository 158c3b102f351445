/*
 * Passes one registry to the source and listener types, which add themselves.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace ws {

void registerAudioTypes(TypeRegistry& registry) {
    AudioSource::registerType(registry);
    AudioListener::registerType(registry);
}

}  // namespace ws
