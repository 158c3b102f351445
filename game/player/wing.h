#pragma once
#include "engine/core/Component.h"

namespace ws {

// The player's flight controller; its flight model comes with the player issue.
class wing : public Component {
public:
    inline static Ref<wing> obj;
    // Camera blend rate chosen by the flight pose; 1.5 until the first flight step of the run.
    inline static float _camdownvalue = 1.5f;

    void onCreate() override { obj = this; }
};

}  // namespace ws
