#include "app/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

void registerEngineTypes(TypeRegistry& registry) { registerAnimTypes(registry); }

}  // namespace ws
