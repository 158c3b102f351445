#include "app/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

void registerEngineTypes(TypeRegistry& registry) {
    registerAnimTypes(registry);
    registerAudioTypes(registry);
}

}  // namespace ws
