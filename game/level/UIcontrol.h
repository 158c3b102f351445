#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ws {

class wing;

// The level HUD and its rules. This holds the values the rest of a level shares;
// the HUD's behaviour comes with the level rules.
class UIcontrol : public Component {
public:
    inline static Ref<UIcontrol> obj;
    // Character number (1 to 5) of the player spawned in a level.
    inline static int Playernumber = 4;
    inline static int Targetcirclecount = 0;
    inline static int Targetstutncount = 0;
    inline static int Collectedcirclecount = 0;
    inline static int Collectedstuntcount = 0;
    inline static int _Scoretoassign = 0;
    inline static float _Timervalue = 0;
    inline static float _Finishedtime = 0;
    // Save pose; an all-zero Savepos means no save point was reached.
    inline static Vec3 Savepos{0.0f};
    inline static Vec3 Saverot{0.0f};
    inline static Vec3 Savecampos{0.0f};
    inline static Vec3 Savecamrot{0.0f};

    void onCreate() override { obj = this; }
};

}  // namespace ws
