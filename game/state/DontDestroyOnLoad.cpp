/*
 * On creation the component asks the engine to keep its object; registerType() ties it to its
 * content name.
 */
#include "game/state/DontDestroyOnLoad.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

void DontDestroyOnLoad::onCreate() { engine().dontDestroyOnLoad(object()); }

void DontDestroyOnLoad::registerType(TypeRegistry& registry) {
    registry.add<DontDestroyOnLoad>("DontDestroyOnLoad");
}

}  // namespace ws
