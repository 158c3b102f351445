#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class Object;
class Virtualjoystick;
class wing;
class TypeRegistry;
namespace ui {
class Image;
class Text;
}  // namespace ui

// The level HUD and its rules: takes the level's targets, time limit and score
// from the per-level tables, counts the time down, shows the target counters and
// carries the operations behind the HUD's buttons and panels. It also owns the
// values the rest of a level shares (counters, targets, save pose, times).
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
    Ref<ui::Text> Showstunttarget;       // "collected/target" stunts
    Ref<ui::Text> Showcheckpointtarget;  // "collected/target" rings
    // Per-level tables; entry i belongs to level i + 1.
    std::vector<int> Assigncirclecount;
    std::vector<int> Assignstuntcount;
    std::vector<int> Assigntimervalues;  // whole seconds
    std::vector<int> Assignscorevalues;  // also the cash the level pays
    int Levelnumber = 1;
    Ref<ui::Image> Boosterfillimg;  // booster meter gauge
    Ref<ui::Image> Stuntfillimg;    // time left in the stunt window
    Ref<Object> Stuntfillset;       // stunt button and gauge, shown while a window is open
    Ref<Object> Goggleset;          // goggles overlay of the first-person view
    Ref<Object> Levelcompleteset;
    Ref<Object> Levelfailset;
    Ref<Object> _Pauseset;
    Ref<Object> _Controlset;  // the flight controls group
    Ref<Object> _Loadingset;
    Ref<Object> _Exitset;  // exit confirmation of the pause panel
    Ref<Virtualjoystick> _virtualjoystickobj;
    int Timeseconds = 240;
    float targetseconds = 240.0f;  // remaining time
    bool Stoptimer = false;
    Ref<ui::Text> _Timertext;

    void onCreate() override { obj = this; }
    void onStart() override;
    void onUpdate() override;

    void Disablecontrols();
    void Enablecontrols();
    void Showtagettext();

    // Button operations.
    void Boostnow();
    void Parachutenow();
    void Performstuntnow();
    void Changecamview();
    // Also called by the windowed app when the window loses focus; does nothing
    // in the tutorial levels (their pause button is dead) or once a result
    // screen is up.
    void Pausenow();
    void Resumenow();
    void Pausehomeclicked();
    void Exitclosenow();
    void Exitclicked();
    void Resetlevl();
    void Gotohome();
    void Showmoregames();
    void Changesoundtrack();

    // The last timer text made; empty before the first.
    const std::string& timerText() const { return text; }
    int remainingRoundedSeconds() const { return roundedRestSeconds; }

    // Clears the four save vectors, so a save point of one level never leaks
    // into another level's intro or restart.
    static void Clearsavepose();

private:
    friend void registerLevelTypes(TypeRegistry& registry);

    // Shows the result screen due after the level ended, on the first crash detector.
    void scheduleLevelfail();
    void pollGamepad();

    int roundedRestSeconds = 0;
    int displaySeconds = 0;
    int displayMinutes = 0;
    std::string text;
};

}  // namespace ws
