/*
 * Registers both sound managers with the type registry by calling each class's own registerType.
 */
#include "game/audio/AudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/audio/Soundmanager.h"

namespace ws {

void registerGameAudioTypes(TypeRegistry& registry) {
    Ingamesoundmanger::registerType(registry);
    Soundmanager::registerType(registry);
}

}  // namespace ws
