#include "game/player/Instaneplayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace ws {

void Instaneplayer::onCreate() {
    _Playerpos = transform().position();
    if (!Playerprefab) throwDeadReference();
    if (!engine().instantiate(*Playerprefab, transform().position(), transform().rotation())) {
        // No player, no level: the run must not wait for one.
        engine().contentFailed("the level cannot start without its player: " + engine().lastBuildError());
        return;
    }
    // The marker is only there for placing the player.
    if (auto* renderer = object().getComponent<MeshRenderer>()) renderer->setEnabled(false);
}

void Instaneplayer::registerType(TypeRegistry& registry) {
    registry.add<Instaneplayer>("Instaneplayer")
        .shared("_Playerpos", &Instaneplayer::_Playerpos)
        .field("Playerprefab", &Instaneplayer::Playerprefab);
}

}  // namespace ws
