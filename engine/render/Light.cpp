/*
 * Registers the light's colour and intensity as content fields, with a 0 to 1000 range.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeRegistry.h"

namespace ws {

void Light::registerType(TypeRegistry& registry) {
    registry.add<Light>("Light").field("color", &Light::color_).field("intensity", &Light::intensity_).range(0, 1000);
}

}  // namespace ws
