#include "game/menu/Dummymenu.h"

#include "engine/core/Engine.h"
#include "game/menu/LevelStart.h"
#include "game/state/SceneNames.h"

namespace ws {

void Dummymenu::onStart() { Loadingset->setActive(false); }

void Dummymenu::Selectedlevel(int level) {
    Loadingset->setActive(true);
    LevelStart::clearSavePose();
    engine().loadScene(scenes::levelScene(level));
}

}  // namespace ws
