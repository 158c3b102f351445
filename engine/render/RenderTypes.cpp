/*
 * Passes the caller's registry to each listed component type's static registerType in turn. The
 * types describe their own fields, as RenderSettings does, so this holds only the list.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/GrassField.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"

namespace ws {

void registerRenderTypes(TypeRegistry& registry) {
    MeshRenderer::registerType(registry);
    Camera::registerType(registry);
    Light::registerType(registry);
    Skybox::registerType(registry);
    RenderSettings::registerType(registry);
    Terrain::registerType(registry);
    GrassField::registerType(registry);
}

}  // namespace ws
