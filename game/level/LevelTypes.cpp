#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/DeviceHint.h"
#include "game/level/Helpscript.h"
#include "game/level/Levelcomplete.h"
#include "game/level/Levelfail.h"
#include "game/level/UIcontrol.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"

namespace ws {

void registerLevelTypes(TypeRegistry& registry) {
    registry.add<UIcontrol>("UIcontrol")
        .field("_wingobj", &UIcontrol::_wingobj)
        .field("Showstunttarget", &UIcontrol::Showstunttarget)
        .field("Showcheckpointtarget", &UIcontrol::Showcheckpointtarget)
        .field("Assigncirclecount", &UIcontrol::Assigncirclecount).range(0, 1000)
        .field("Assignstuntcount", &UIcontrol::Assignstuntcount).range(0, 1000)
        .field("Assigntimervalues", &UIcontrol::Assigntimervalues).positive(86400)
        // Cash a level pays: a million at most keeps every total far inside an int.
        .field("Assignscorevalues", &UIcontrol::Assignscorevalues).range(0, 1e6)
        .field("Levelnumber", &UIcontrol::Levelnumber).range(1, 1000)
        .field("Boosterfillimg", &UIcontrol::Boosterfillimg)
        .field("Stuntfillimg", &UIcontrol::Stuntfillimg)
        .field("Stuntfillset", &UIcontrol::Stuntfillset)
        .field("Goggleset", &UIcontrol::Goggleset)
        .field("Levelcompleteset", &UIcontrol::Levelcompleteset)
        .field("Levelfailset", &UIcontrol::Levelfailset)
        .field("_Pauseset", &UIcontrol::_Pauseset)
        .field("_Controlset", &UIcontrol::_Controlset)
        .field("_Loadingset", &UIcontrol::_Loadingset)
        .field("_Exitset", &UIcontrol::_Exitset)
        .field("_virtualjoystickobj", &UIcontrol::_virtualjoystickobj)
        .field("Timeseconds", &UIcontrol::Timeseconds)
        .field("targetseconds", &UIcontrol::targetseconds)
        .field("Stoptimer", &UIcontrol::Stoptimer)
        .field("_Timertext", &UIcontrol::_Timertext)
        .field("text", &UIcontrol::text)
        .shared("Playernumber", &UIcontrol::Playernumber)
        .shared("Targetcirclecount", &UIcontrol::Targetcirclecount)
        .shared("Targetstutncount", &UIcontrol::Targetstutncount)
        .shared("Collectedcirclecount", &UIcontrol::Collectedcirclecount)
        .shared("Collectedstuntcount", &UIcontrol::Collectedstuntcount)
        .shared("_Scoretoassign", &UIcontrol::_Scoretoassign)
        .shared("_Timervalue", &UIcontrol::_Timervalue)
        .shared("_Finishedtime", &UIcontrol::_Finishedtime)
        .shared("Savepos", &UIcontrol::Savepos)
        .shared("Saverot", &UIcontrol::Saverot)
        .shared("Savecampos", &UIcontrol::Savecampos)
        .shared("Savecamrot", &UIcontrol::Savecamrot)
        .method("Disablecontrols", &UIcontrol::Disablecontrols)
        .method("Enablecontrols", &UIcontrol::Enablecontrols)
        .method("Showtagettext", &UIcontrol::Showtagettext)
        .method("Boostnow", &UIcontrol::Boostnow)
        .method("Parachutenow", &UIcontrol::Parachutenow)
        .method("Performstuntnow", &UIcontrol::Performstuntnow)
        .method("Changecamview", &UIcontrol::Changecamview)
        .method("Pausenow", &UIcontrol::Pausenow)
        .method("Resumenow", &UIcontrol::Resumenow)
        .method("Pausehomeclicked", &UIcontrol::Pausehomeclicked)
        .method("Exitclosenow", &UIcontrol::Exitclosenow)
        .method("Exitclicked", &UIcontrol::Exitclicked)
        .method("Resetlevl", &UIcontrol::Resetlevl)
        .method("Gotohome", &UIcontrol::Gotohome)
        .method("Showmoregames", &UIcontrol::Showmoregames)
        .method("Changesoundtrack", &UIcontrol::Changesoundtrack);

    registry.add<DeviceHint>("DeviceHint")
        .field("Touchtext", &DeviceHint::Touchtext)
        .field("Keytext", &DeviceHint::Keytext)
        .field("Padtext", &DeviceHint::Padtext);
    registry.add<Helpscript>("Helpscript")
        .field("Levelnumber", &Helpscript::Levelnumber)
        .field("Helpcount", &Helpscript::Helpcount)
        .field("_Virtualjoystickimg", &Helpscript::_Virtualjoystickimg)
        .field("_boostimg", &Helpscript::_boostimg)
        .field("_stuntbtn", &Helpscript::_stuntbtn)
        .field("Pausebtn", &Helpscript::Pausebtn)
        .field("Level1set", &Helpscript::Level1set)
        .field("Level2set", &Helpscript::Level2set)
        .field("Level1popups", &Helpscript::Level1popups)
        .field("Level2popups", &Helpscript::Level2popups)
        .method("Hideall", &Helpscript::Hideall)
        .method("Showsetpopups", &Helpscript::Showsetpopups)
        .method("Showlevel1help", &Helpscript::Showlevel1help)
        .method("Showlevel2help", &Helpscript::Showlevel2help)
        .method("Enablejoystick", &Helpscript::Enablejoystick)
        .method("Enableboostnow", &Helpscript::Enableboostnow)
        .method("Enablecheckpointnow", &Helpscript::Enablecheckpointnow)
        .method("Enableroute", &Helpscript::Enableroute)
        .method("Showstunttext", &Helpscript::Showstunttext)
        .method("Disablestunttext", &Helpscript::Disablestunttext);

    registry.add<Levelcomplete>("Levelcomplete")
        .field("_Assigntime", &Levelcomplete::_Assigntime)
        .field("_Assingscore", &Levelcomplete::_Assingscore)
        .field("_TotalStars", &Levelcomplete::_TotalStars)
        .field("starcount", &Levelcomplete::starcount)
        .field("_Rateset", &Levelcomplete::_Rateset)
        .field("_Shareset", &Levelcomplete::_Shareset)
        .field("_UIcontrol", &Levelcomplete::_UIcontrol)
        .field("Showratenow", &Levelcomplete::Showratenow)
        .field("Showsharenow", &Levelcomplete::Showsharenow)
        .method("Nextbtnclicked", &Levelcomplete::Nextbtnclicked)
        .method("Ratenow", &Levelcomplete::Ratenow);

    registry.add<Levelfail>("Levelfail");
}

}  // namespace ws
