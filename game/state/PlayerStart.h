#pragma once
#include "engine/core/Math.h"

namespace ws {

// Where the level's player started. Instaneplayer owns it (it inherits it, so
// `Instaneplayer::_Playerpos` names the same value); it sits here so the level's
// sound manager reads it without knowing the player.
struct PlayerStart {
    inline static Vec3 _Playerpos{0.0f};
};

}  // namespace ws
