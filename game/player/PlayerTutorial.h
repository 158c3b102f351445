#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

// The tutorial steps the player's joystick and crash detectors report to. The
// level's Helpscript is the one tutorial; the player knows it only through this,
// so the player sits below the level.
class PlayerTutorial : public Component {
public:
    // The level's tutorial, set by it when it is created.
    inline static Ref<PlayerTutorial> obj;

    int Levelnumber = 1;  // 1 or 2
    int Helpcount = 0;    // the step reached; only ever rises

    virtual void Showlevel1help(int count) = 0;
    virtual void Showlevel2help(int count) = 0;
};

}  // namespace ws
