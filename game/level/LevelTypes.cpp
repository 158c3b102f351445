#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/Helpscript.h"
#include "game/level/UIcontrol.h"

namespace ws {

void registerLevelTypes(TypeRegistry& registry) {
    registry.add<UIcontrol>("UIcontrol");
    registry.add<Helpscript>("Helpscript");
}

}  // namespace ws
