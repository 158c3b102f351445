#include "engine/render/RenderSettings.h"

#include "engine/core/TypeRegistry.h"

namespace ws {

void RenderSettings::registerType(TypeRegistry& registry) {
    registry.add<RenderSettings>("RenderSettings")
        .field("ambient", &RenderSettings::ambient_)
        .field("fog", &RenderSettings::fog_)
        .field("fogColor", &RenderSettings::fogColor_)
        .field("fogStart", &RenderSettings::fogStart_).range(0, 1e6)
        .field("fogDensity", &RenderSettings::fogDensity_).range(0, 1);
}

}  // namespace ws
