#include "game/menu/Dummymenu.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/UIcontrol.h"
#include "game/state/SceneNames.h"

namespace ws {

void Dummymenu::onStart() { Loadingset->setActive(false); }

void Dummymenu::Selectedlevel(int level) {
    Loadingset->setActive(true);
    UIcontrol::Clearsavepose();  // no save point of another level may leak into this one
    engine().loadScene(scenes::levelScene(level));
}

void Dummymenu::registerType(TypeRegistry& registry) {
    registry.add<Dummymenu>("Dummymenu")
        .field("Loadingset", &Dummymenu::Loadingset)
        .method("Selectedlevel", &Dummymenu::Selectedlevel);
}

}  // namespace ws
