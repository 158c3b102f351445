#include "game/scenery/Ropemove.h"

#include "engine/core/Object.h"
#include "game/tween/Tween.h"

namespace ws {

void Ropemove::onStart() {
    Path.clear();
    for (const Ref<Object>& marker : Positions) Path.push_back(marker->transform().position());
    if (Path.empty()) return;

    Ropeobj->transform().setPosition(Path[0]);
    Tween::path(*Ropeobj, Path,
                {.duration = speed, .delay = kPause, .ease = Ease::Linear, .loop = TweenLoop::PingPong});
}

}  // namespace ws
