#pragma once
#include "engine/core/Component.h"

namespace ws {

// The menu's sound manager and the owner of the game-wide mute flag (not stored:
// every run starts unmuted).
class Soundmanager : public Component {
public:
    inline static bool Ismute = false;
};

}  // namespace ws
