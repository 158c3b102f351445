/*
 * Reports the listener to the audio system as it is enabled and disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

void AudioListener::onEnable() { AudioSystem::of(engine()).listenerEnabled(*this); }

void AudioListener::onDisable()
{
    // A plain lookup: with no system installed there is nothing to withdraw from.
    if (auto* system = engine().services().get<AudioSystem>())
        system->listenerDisabled(*this);
}

void AudioListener::registerType(TypeRegistry& registry) { registry.add<AudioListener>("AudioListener"); }

}  // namespace ws
