#include "game/camera/CameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/Menucamfollow.h"

namespace ws {

void registerCameraTypes(TypeRegistry& registry) { registry.add<Menucamfollow>("Menucamfollow"); }

}  // namespace ws
