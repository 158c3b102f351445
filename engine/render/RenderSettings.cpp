/*
 * Binds the content names of the scene's air settings to the private members that hold them, with
 * limits on the numeric fog fields. fogFalloff must be positive because it is the height over
 * which the haze thins by e.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/TypeRegistry.h"

namespace ws {

void RenderSettings::registerType(TypeRegistry& registry) {
    registry.add<RenderSettings>("RenderSettings")
        .field("ambient", &RenderSettings::ambient_)
        .field("fog", &RenderSettings::fog_)
        .field("fogColor", &RenderSettings::fogColor_)
        .field("fogStart", &RenderSettings::fogStart_).range(0, 1e6)
        .field("fogDensity", &RenderSettings::fogDensity_).range(0, 1)
        .field("heightFog", &RenderSettings::heightFog_).range(0, 1)
        .field("fogBase", &RenderSettings::fogBase_).range(-1e5, 1e5)
        .field("fogSlope", &RenderSettings::fogSlope_).range(-10, 10)
        .field("fogFalloff", &RenderSettings::fogFalloff_).positive(1e5);
}

}  // namespace ws
