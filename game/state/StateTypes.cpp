/*
 * Gathers the registration of the game/state component types in one call.
 */
#include "game/state/StateTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/state/DontDestroyOnLoad.h"

namespace ws {

void registerStateTypes(TypeRegistry& registry) {
    DontDestroyOnLoad::registerType(registry);
}

}  // namespace ws
