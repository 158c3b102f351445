#pragma once
#include "engine/core/Math.h"

namespace ws {

// The class-level values one level shares between its player, camera and HUD:
// counters, targets, the save pose and the times. They sit here, below every
// subsystem that reads them; UIcontrol owns them (it inherits them, so
// `UIcontrol::Savepos` names the same value) and registers them for traces.
struct LevelValues {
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

    // Clears the four save vectors, so a save point of one level never leaks
    // into another level's intro or restart.
    static void Clearsavepose() {
        Savepos = Vec3(0.0f);
        Saverot = Vec3(0.0f);
        Savecampos = Vec3(0.0f);
        Savecamrot = Vec3(0.0f);
    }
};

}  // namespace ws
