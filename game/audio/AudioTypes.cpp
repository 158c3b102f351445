#include "game/audio/AudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/audio/Soundmanager.h"

namespace ws {

void registerGameAudioTypes(TypeRegistry& registry) {
    registry.add<Ingamesoundmanger>("Ingamesoundmanger");
    registry.add<Soundmanager>("Soundmanager");
}

}  // namespace ws
