#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace ws {

void AudioListener::onEnable() { AudioSystem::of(engine()).listenerEnabled(*this); }

void AudioListener::onDisable()
{
    if (auto* system = engine().services().get<AudioSystem>())
        system->listenerDisabled(*this);
}

}  // namespace ws
