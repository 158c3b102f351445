/*
 * Reads the marker positions once, at start, and hands Ropeobj to a looping tween that does the
 * moving.
 */
#include "game/scenery/Ropemove.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/tween/Tween.h"

namespace ws {

void Ropemove::onStart() {
    Path.clear();
    for (const Ref<Object>& marker : Positions) Path.push_back(marker->transform().position());
    if (Path.empty()) return;

    // The tween waits kPause before it moves anything, so the rope is put at the first marker by
    // hand.
    Ropeobj->transform().setPosition(Path[0]);
    Tween::path(*Ropeobj, Path,
                {.duration = speed, .delay = kPause, .ease = Ease::Linear, .loop = TweenLoop::PingPong});
}

void Ropemove::registerType(TypeRegistry& registry) {
    registry.add<Ropemove>("Ropemove")
        .field("Ropeobj", &Ropemove::Ropeobj)
        .field("Positions", &Ropemove::Positions)
        .field("Path", &Ropemove::Path)
        .field("speed", &Ropemove::speed).range(0, 1e5);
}

}  // namespace ws
