/*
 * Registers the four flyer components by passing the registry to each one's own registerType,
 * which keeps every field list beside its class.
 */
#include "game/flyer/FlyerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/flyer/Canopymodel.h"
#include "game/flyer/Flighteffects.h"
#include "game/flyer/Flyermodel.h"
#include "game/flyer/Ghostflyer.h"

namespace ws {

void registerFlyerTypes(TypeRegistry& registry) {
    Flyermodel::registerType(registry);
    Flighteffects::registerType(registry);
    Canopymodel::registerType(registry);
    Ghostflyer::registerType(registry);
}

}  // namespace ws
