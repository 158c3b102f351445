/*
 * Adds the player's eight types to the registry by handing it to each type's own registerType(). A
 * further type needs its call here too, or this function will not make it known by name.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/Checkcrash.h"
#include "game/player/Groundcheck.h"
#include "game/player/Instaneplayer.h"
#include "game/player/Rampcheck.h"
#include "game/player/Stickzone.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/Wingscript.h"
#include "game/player/wing.h"

namespace ws {

void registerPlayerTypes(TypeRegistry& registry) {
    wing::registerType(registry);
    Checkcrash::registerType(registry);
    Instaneplayer::registerType(registry);
    Virtualjoystick::registerType(registry);
    Stickzone::registerType(registry);
    Wingscript::registerType(registry);
    Groundcheck::registerType(registry);
    Rampcheck::registerType(registry);
}

}  // namespace ws
