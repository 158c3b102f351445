#include "game/ads/AdsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdManager.h"

namespace ws {

void registerAdsTypes(TypeRegistry& registry) { registry.add<AdManager>("AdManager"); }

}  // namespace ws
