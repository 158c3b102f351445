/*
 * Registers the ad components with the type registry in one call, passing it to each class's own
 * registerType.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdController.h"
#include "game/ads/AdCountdown.h"
#include "game/ads/AdManager.h"

namespace ws {

void registerAdsTypes(TypeRegistry& registry) {
    AdManager::registerType(registry);
    AdController::registerType(registry);
    AdCountdown::registerType(registry);
}

}  // namespace ws
