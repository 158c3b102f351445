#include "game/player/PlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/Instaneplayer.h"
#include "game/player/wing.h"

namespace ws {

void registerPlayerTypes(TypeRegistry& registry) {
    registry.add<wing>("wing");
    registry.add<Instaneplayer>("Instaneplayer");
}

}  // namespace ws
