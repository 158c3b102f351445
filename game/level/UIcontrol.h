#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class Object;
class Virtualjoystick;
class wing;
namespace ui {
class Image;
}

// The level HUD and its rules. This holds the values the rest of a level shares
// and the elements the flight controller drives; the HUD's rules come with the
// level rules.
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

    // The player's flight controller writes itself here at its set-up.
    Ref<wing> _wingobj;
    Ref<ui::Image> Boosterfillimg;  // booster meter gauge
    Ref<ui::Image> Stuntfillimg;    // time left in the stunt window
    Ref<Object> Stuntfillset;       // stunt button and gauge, shown while a window is open
    Ref<Object> Goggleset;          // goggles overlay of the first-person view
    Ref<Object> _Controlset;        // the flight controls group
    Ref<Virtualjoystick> _virtualjoystickobj;

    void onCreate() override { obj = this; }

    void Disablecontrols();
    void Enablecontrols();
};

}  // namespace ws
