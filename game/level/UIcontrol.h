#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerHud.h"
#include "game/state/LevelValues.h"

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
// values the rest of a level shares (LevelValues: counters, targets, save pose,
// times); the player sees it as its PlayerHud.
class UIcontrol : public PlayerHud, public LevelValues {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    inline static Ref<UIcontrol> obj;

    Ref<ui::Text> Showstunttarget;       // "collected/target" stunts
    Ref<ui::Text> Showcheckpointtarget;  // "collected/target" rings
    // Per-level tables; entry i belongs to level i + 1.
    std::vector<int> Assigncirclecount;
    std::vector<int> Assignstuntcount;
    std::vector<int> Assigntimervalues;  // whole seconds
    std::vector<int> Assignscorevalues;  // also the cash the level pays
    int Levelnumber = 1;
    Ref<Object> _Pauseset;
    Ref<Object> _Controlset;  // the flight controls group
    Ref<Object> _Loadingset;
    Ref<Object> _Exitset;  // exit confirmation of the pause panel
    int Timeseconds = 240;
    float targetseconds = 240.0f;  // remaining time
    Ref<ui::Text> _Timertext;

    void onCreate() override {
        obj = this;
        PlayerHud::obj = this;
    }
    void onStart() override;
    void onUpdate() override;

    void Disablecontrols() override;
    void Enablecontrols() override;
    void Showtagettext() override;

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

private:

    // Shows the result screen due after the level ended, on the first crash detector.
    void scheduleLevelfail();

    int roundedRestSeconds = 0;
    int displaySeconds = 0;
    int displayMinutes = 0;
    std::string text;
};

}  // namespace ws
