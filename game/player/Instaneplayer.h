#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ws {

// The level's player spawner.
class Instaneplayer : public Component {
public:
    inline static Vec3 _Playerpos{0.0f};
    void onCreate() override { _Playerpos = transform().position(); }
};

}  // namespace ws
