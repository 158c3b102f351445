/*
 * Writes the progress defaults, then schedules a named call that loads the menu scene.
 */
#include "game/menu/Premenu.h"

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/menu/Menupage.h"
#include "game/state/Progress.h"
#include "game/state/SceneNames.h"

namespace ws {

void Premenu::onCreate() {
    // Menupage::onCreate repeats this call; the second run finds the keys present and changes
    // nothing.
    Menupage::Initializedatanow(Progress::store(engine()));
    if (Device* d = engine().services().get<Device>()) d->setScreenSleepAllowed(false);
    // Leaves a single pending load if one was already scheduled.
    cancelInvoke("Loadlevlnow");
    invoke("Loadlevlnow", 1.0f);
}

void Premenu::Loadlevlnow() { engine().loadScene(scenes::kMenu); }

void Premenu::registerType(TypeRegistry& registry) {
    registry.add<Premenu>("Premenu").method("Loadlevlnow", &Premenu::Loadlevlnow);
}

}  // namespace ws
