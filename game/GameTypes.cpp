/*
 * Fills the registry the caller passes with the game's component types by delegating to one
 * function per area of the game, so a new area needs its own include and call here.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/flyer/FlyerTypes.h"
#include "game/level/LevelTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/state/StateTypes.h"

namespace ws {

void registerGameTypes(TypeRegistry& registry) {
    registerStateTypes(registry);
    registerSceneryTypes(registry);
    registerGameAudioTypes(registry);
    registerAdsTypes(registry);
    registerPlayerTypes(registry);
    registerCameraTypes(registry);
    registerLevelTypes(registry);
    registerFlyerTypes(registry);
    registerMenuTypes(registry);
}

}  // namespace ws
