#include "game/camera/CameraTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "game/camera/Camfollow.h"
#include "game/camera/Menucamfollow.h"
#include "game/player/wing.h"

namespace ws {

void registerCameraTypes(TypeRegistry& registry) {
    registry.add<Menucamfollow>("Menucamfollow")
        .field("Camobj", &Menucamfollow::Camobj)
        .field("Lookobj", &Menucamfollow::Lookobj)
        .field("_playerpos", &Menucamfollow::_playerpos)
        .field("_Upgradepos", &Menucamfollow::_Upgradepos)
        .field("Path", &Menucamfollow::Path)
        .field("_charanim", &Menucamfollow::_charanim)
        .method("Moveupgradepos", &Menucamfollow::Moveupgradepos)
        .method("Movenormalpos", &Menucamfollow::Movenormalpos)
        .method("Flynow", &Menucamfollow::Flynow);
    registry.add<Camfollow>("Camfollow")
        .field("Playerobj", &Camfollow::Playerobj)
        .field("Introcamset", &Camfollow::Introcamset)
        .field("Playercamobj", &Camfollow::Playercamobj)
        .field("Headpos", &Camfollow::Headpos)
        .field("_wing", &Camfollow::_wing)
        .field("Isintro", &Camfollow::Isintro)
        .field("Isfollow", &Camfollow::Isfollow)
        .field("Campos", &Camfollow::Campos)
        .field("Camviewvalue", &Camfollow::Camviewvalue)
        .field("val", &Camfollow::val)
        .field("Newval", &Camfollow::Newval)
        .method("Getnow", &Camfollow::Getnow)
        .method("Makestuntnow", &Camfollow::Makestuntnow)
        .method("Camviewone", &Camfollow::Camviewone)
        .method("Camviewsecond", &Camfollow::Camviewsecond);
}

}  // namespace ws
