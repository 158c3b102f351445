#include "game/player/PlayerTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/player/Checkcrash.h"
#include "game/player/Groundcheck.h"
#include "game/player/Instaneplayer.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerHud.h"
#include "game/player/Rampcheck.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/Wingscript.h"
#include "game/player/wing.h"

namespace ws {

void registerPlayerTypes(TypeRegistry& registry) {
    registry.add<wing>("wing")
        .shared("_camdownvalue", &wing::_camdownvalue)
        .field("_UIcontrolobj", &wing::_UIcontrolobj)
        .field("_virtualjoystick", &wing::_virtualjoystick)
        .field("_Ingamsoundmanger", &wing::_Ingamsoundmanger)
        .field("_camfollow", &wing::_camfollow)
        .field("Camobj", &wing::Camobj)
        .field("_charanim", &wing::_charanim)
        .field("Parentobj", &wing::Parentobj)
        .field("_Directionobj", &wing::_Directionobj)
        .field("_Playeranim", &wing::_Playeranim)
        .field("Checkjumprayobj", &wing::Checkjumprayobj)
        .field("_wingobjs", &wing::_wingobjs)
        .field("_Parachuteobj", &wing::_Parachuteobj)
        .field("_camobj", &wing::_camobj)
        .field("_camobjnormalobj", &wing::_camobjnormalobj)
        .field("_parachutecampos", &wing::_parachutecampos)
        .field("_lookobj", &wing::_lookobj)
        .field("_pelvisobj", &wing::_pelvisobj)
        .field("_fpscamview", &wing::_fpscamview)
        .field("Headpospobj", &wing::Headpospobj)
        .field("Stuntcamposobjs", &wing::Stuntcamposobjs)
        .field("Checkcrashobjs", &wing::Checkcrashobjs)
        .field("Ragdolls", &wing::Ragdolls)
        .field("Speed", &wing::Speed).range(0, 1e5)
        .field("Assignspeed", &wing::Assignspeed).range(0, 1e5)
        .field("Boostervalue", &wing::Boostervalue)
        .field("Boosterincrementvalue", &wing::Boosterincrementvalue).range(0, 1e5)
        .field("Boostertime", &wing::Boostertime)
        .field("Stunticontimevalue", &wing::Stunticontimevalue).range(0, 3600)
        .field("Stunticontime", &wing::Stunticontime)
        .field("Flycount", &wing::Flycount)
        .field("_Horizontal", &wing::_Horizontal)
        .field("_Vertical", &wing::_Vertical)
        .field("Addrot", &wing::Addrot)
        .field("_Direction", &wing::_Direction)
        .field("Initialroty", &wing::Initialroty)
        .field("diff", &wing::diff)
        .field("val", &wing::val)
        .field("Isjoystickcontrol", &wing::Isjoystickcontrol)
        .field("Isstartnow", &wing::Isstartnow)
        .field("Isground", &wing::Isground)
        .field("Isstop", &wing::Isstop)
        .field("Isstuntnow", &wing::Isstuntnow)
        .field("Isbooster", &wing::Isbooster)
        .field("Iscontinuenow", &wing::Iscontinuenow)
        .field("_Stuntcampos", &wing::_Stuntcampos)
        .field("Flyraycount", &wing::Flyraycount)
        .method("Applyforce", &wing::Applyforce)
        .method("Resetall", &wing::Resetall)
        .method("Disablewings", &wing::Disablewings)
        .method("Ragdollstatus", &wing::Ragdollstatus)
        .method("Setdirectionobj", &wing::Setdirectionobj)
        .method("Makeidlenow", &wing::Makeidlenow)
        .method("Makecamstable", &wing::Makecamstable)
        .method("Makecontinuenow", &wing::Makecontinuenow)
        .method("Jump", &wing::Jump)
        .method("Enablerigidbody", &wing::Enablerigidbody)
        .method("Groundposition", &wing::Groundposition)
        .method("Checkgroundhit", &wing::Checkgroundhit)
        .method("Enableboosternow", &wing::Enableboosternow)
        .method("Makeboosterfalse", &wing::Makeboosterfalse)
        .method("Stuntnow", &wing::Stuntnow)
        .method("Finishedstunt", &wing::Finishedstunt)
        .method("Enableparachutenow", &wing::Enableparachutenow)
        .method("Disableparachute", &wing::Disableparachute)
        .method("Crashnow", &wing::Crashnow)
        .method("Disablecrashobjs", &wing::Disablecrashobjs)
        .method("Enablecrashobjs", &wing::Enablecrashobjs)
        .method("Savepointreset", &wing::Savepointreset)
        .method("Startnow", &wing::Startnow);

    registry.add<Checkcrash>("Checkcrash")
        .field("_wingref", &Checkcrash::_wingref)
        .method("Showfinishanim", &Checkcrash::Showfinishanim)
        .method("Showlevelcomplete", &Checkcrash::Showlevelcomplete)
        .method("Showlevelfail", &Checkcrash::Showlevelfail);

    registry.add<Instaneplayer>("Instaneplayer")
        .shared("_Playerpos", &Instaneplayer::_Playerpos)
        .field("Playerprefab", &Instaneplayer::Playerprefab);

    registry.add<Virtualjoystick>("Virtualjoystick")
        .field("Bgimage", &Virtualjoystick::Bgimage)
        .field("Joystickimage", &Virtualjoystick::Joystickimage)
        .field("inputvector", &Virtualjoystick::inputvector)
        .field("Sidecount", &Virtualjoystick::Sidecount);

    registry.add<Wingscript>("Wingscript")
        .field("Wingobj", &Wingscript::Wingobj)
        .field("Tailobj", &Wingscript::Tailobj)
        .field("_virtualjoystick", &Wingscript::_virtualjoystick)
        .field("_thisobj", &Wingscript::_thisobj)
        .field("_Verticalvalue", &Wingscript::_Verticalvalue)
        .field("_Horizontalvalue", &Wingscript::_Horizontalvalue)
        .field("Rot1", &Wingscript::Rot1)
        .field("Rot2", &Wingscript::Rot2);

    registry.add<Groundcheck>("Groundcheck")
        .field("_wing", &Groundcheck::_wing)
        .method("Checkflyposition", &Groundcheck::Checkflyposition);

    registry.add<Rampcheck>("Rampcheck").field("_wing", &Rampcheck::_wing);
}

}  // namespace ws
