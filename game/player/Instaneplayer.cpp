#include "game/player/Instaneplayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace ws {

void Instaneplayer::onCreate() {
    _Playerpos = transform().position();
    if (!Playerprefab) throwDeadReference();
    engine().instantiate(*Playerprefab, transform().position(), transform().rotation());
}

}  // namespace ws
