/*
 * Hands one registry to the registerType of each level component in turn, so the engine can know
 * them by name. A new level component needs its include and a call here.
 */
#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/DeviceHint.h"
#include "game/level/Helpscript.h"
#include "game/level/Levelcomplete.h"
#include "game/level/Levelfail.h"
#include "game/level/Runrecorder.h"
#include "game/level/UIcontrol.h"

namespace ws {

void registerLevelTypes(TypeRegistry& registry) {
    UIcontrol::registerType(registry);
    DeviceHint::registerType(registry);
    Helpscript::registerType(registry);
    Levelcomplete::registerType(registry);
    Levelfail::registerType(registry);
    Runrecorder::registerType(registry);
}

}  // namespace ws
