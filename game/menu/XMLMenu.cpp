/*
 * Starts a routine with the scene that waits one second, then loads the scene at the loader's
 * index.
 */
#include "game/menu/XMLMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/SceneNames.h"

namespace ws {

void XMLMenu::onStart() { startRoutine(CloseSplashscreen()); }

Routine XMLMenu::CloseSplashscreen() {
    co_await Wait{1.0};
    engine().loadScene(scenes::kLoaderIndex);
}

void XMLMenu::registerType(TypeRegistry& registry) {
    registry.add<XMLMenu>("XMLMenu");
}

}  // namespace ws
