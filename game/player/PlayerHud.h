#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class Object;
class Virtualjoystick;
class wing;
namespace ui {
class Image;
}  // namespace ui

// The part of the level's HUD the player's components read and drive: gauges,
// panels and the controls switch. The level's UIcontrol is the one HUD; the
// player knows it only through this, so the player sits below the level.
class PlayerHud : public Component {
public:
    // The level's HUD, set by the HUD when it is created.
    inline static Ref<PlayerHud> obj;

    // The player's flight controller writes itself here at its set-up.
    Ref<wing> _wingobj;
    Ref<ui::Image> Boosterfillimg;  // booster meter gauge
    Ref<ui::Image> Stuntfillimg;    // time left in the stunt window
    Ref<Object> Stuntfillset;       // stunt button and gauge, shown while a window is open
    Ref<Object> Goggleset;          // goggles overlay of the first-person view
    Ref<Object> Levelcompleteset;
    Ref<Object> Levelfailset;
    Ref<Virtualjoystick> _virtualjoystickobj;
    bool Stoptimer = false;

    virtual void Disablecontrols() = 0;
    virtual void Enablecontrols() = 0;
    virtual void Showtagettext() = 0;
};

}  // namespace ws
