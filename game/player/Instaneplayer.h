#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/state/PlayerStart.h"

namespace ws {

class TypeRegistry;

// The level's player spawner: creates the player where it stands as soon as
// the level is created, so the player exists before any first frame. Where the
// player started (_Playerpos) is kept for the level's sound manager.
class Instaneplayer : public Component, public PlayerStart {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    PrefabRef Playerprefab;

    void onCreate() override;
};

}  // namespace ws
