#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace ws {

// The level's player spawner: creates the player where it stands as soon as
// the level is created, so the player exists before any first frame.
class Instaneplayer : public Component {
public:
    // Where the player started; the level's sound manager reads it.
    inline static Vec3 _Playerpos{0.0f};
    PrefabRef Playerprefab;

    void onCreate() override;
};

}  // namespace ws
