/*
 * Binds the sky's private members to the field names that content uses, so renaming a string here
 * cuts off the content that sets it.
 */
#include "engine/render/Skybox.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/MaterialCodec.h"

namespace ws {

void Skybox::registerType(TypeRegistry& registry) {
    registry.add<Skybox>("Skybox")
        .field("material", &Skybox::material_)
        .field("topColor", &Skybox::top_)
        .field("horizonColor", &Skybox::horizon_)
        .field("groundColor", &Skybox::ground_)
        .field("clouds", &Skybox::clouds_).range(0, 1)
        .field("cloudColor", &Skybox::cloudColor_)
        .field("cloudShade", &Skybox::cloudShade_);
}

}  // namespace ws
