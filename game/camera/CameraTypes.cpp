/*
 * Registers the menu and level camera components by passing the registry to each class's
 * registerType.
 */
#include "game/camera/CameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/Camfollow.h"
#include "game/camera/Menucamfollow.h"

namespace ws {

void registerCameraTypes(TypeRegistry& registry) {
    Menucamfollow::registerType(registry);
    Camfollow::registerType(registry);
}

}  // namespace ws
