#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/state/PlayerStart.h"

namespace ws {

// The level's player spawner: creates the player where it stands as soon as
// the level is created, so the player exists before any first frame. Where the
// player started (_Playerpos) is kept for the level's sound manager.
class Instaneplayer : public Component, public PlayerStart {
public:
    PrefabRef Playerprefab;

    void onCreate() override;
};

}  // namespace ws
