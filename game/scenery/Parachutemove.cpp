/*
 * Reads the marker positions once, at start, and leaves the moving to a looping tween, so a marker
 * shifted later does not change Path.
 */
#include "game/scenery/Parachutemove.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/tween/Tween.h"

namespace ws {

void Parachutemove::onStart() {
    // Path is also a content field, so entries loaded with the scene are dropped before the
    // markers are added.
    Path.clear();
    for (Transform* marker : Pointscontainer->transform().children()) {
        Path.push_back(marker->position());
        // A marker needs no mesh; its position counts either way.
        if (auto* r = marker->object().getComponent<MeshRenderer>()) r->setEnabled(false);
    }
    if (Path.empty()) return;  // nothing to drift along

    transform().setPosition(Path[0]);
    Tween::path(object(), Path,
                {.duration = static_cast<float>(Speed), .ease = Ease::Linear, .loop = TweenLoop::PingPong});
}

void Parachutemove::registerType(TypeRegistry& registry) {
    registry.add<Parachutemove>("Parachutemove")
        .field("Pointscontainer", &Parachutemove::Pointscontainer)
        .field("Path", &Parachutemove::Path)
        .field("Speed", &Parachutemove::Speed).range(0, 1e5);
}

}  // namespace ws
