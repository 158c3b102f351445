#pragma once
#include "engine/core/Component.h"

namespace ws {

// The level's sound manager; its music rotation and flight sounds come with the player issue.
class Ingamesoundmanger : public Component {
public:
    inline static Ref<Ingamesoundmanger> obj;
    // Position in the music rotation; carries on from level to level.
    inline static int _Trackclipnumber = 0;
    void onCreate() override { obj = this; }
};

}  // namespace ws
