#include "game/flyer/FlyerTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/wing.h"
#include "game/flyer/Canopymodel.h"
#include "game/flyer/Flighteffects.h"
#include "game/flyer/Flyermodel.h"

namespace ws {

void registerFlyerTypes(TypeRegistry& registry) {
    registry.add<Flyermodel>("Flyermodel")
        .field("_charanim", &Flyermodel::_charanim)
        .field("_wingobjs", &Flyermodel::_wingobjs)
        .field("Limbs", &Flyermodel::Limbs)
        .field("Suit", &Flyermodel::Suit)
        .field("Flightpitch", &Flyermodel::Flightpitch);
    registry.add<Flighteffects>("Flighteffects")
        .field("_wing", &Flighteffects::_wing)
        .field("Shake", &Flighteffects::Shake)
        .field("Speedeffects", &Flighteffects::Speedeffects)
        .field("Fovchange", &Flighteffects::Fovchange);
    registry.add<Canopymodel>("Canopymodel").field("Unfurltime", &Canopymodel::Unfurltime);
}

}  // namespace ws
