/*
 * Assigns the static values one by one, without creating an engine or a scene. Statics outlive an
 * Engine, so without this the leftovers of one test would reach the next one in the same process.
 */
#include "tests/support/ClassValues.h"

#include "game/audio/Ingamesoundmanger.h"
#include "game/audio/Soundmanager.h"
#include "game/player/wing.h"
#include "game/state/LevelValues.h"
#include "game/state/MenuValues.h"
#include "game/state/PlayerStart.h"

namespace ws::test {

void resetClassValues() {
    LevelValues::Playernumber = 4;
    LevelValues::Targetcirclecount = LevelValues::Targetstutncount = 0;
    LevelValues::Collectedcirclecount = LevelValues::Collectedstuntcount = 0;
    LevelValues::_Scoretoassign = 0;
    LevelValues::_Timervalue = LevelValues::_Finishedtime = 0;
    LevelValues::Clearsavepose();
    MenuValues::Levelselected = 1;
    MenuValues::Islevelcomplete = false;
    PlayerStart::_Playerpos = Vec3(0.0f);
    Soundmanager::Ismute = false;
    Ingamesoundmanger::_Trackclipnumber = 0;
    wing::_camdownvalue = 1.5f;
}

}  // namespace ws::test
