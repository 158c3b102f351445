#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"

namespace ws {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh_)
        .field("material", &MeshRenderer::materials_)
        .field("materials", &MeshRenderer::materials_);
    registry.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView_)
        .field("nearClipPlane", &Camera::near_)
        .field("farClipPlane", &Camera::far_)
        .field("depth", &Camera::depth_)
        .field("clearColor", &Camera::clearColor_)
        .field("clearSky", &Camera::clearSky_);
    registry.add<Light>("Light").field("color", &Light::color_).field("intensity", &Light::intensity_);
    registry.add<Skybox>("Skybox")
        .field("material", &Skybox::material_)
        .field("topColor", &Skybox::top_)
        .field("horizonColor", &Skybox::horizon_)
        .field("groundColor", &Skybox::ground_);
    registry.add<RenderSettings>("RenderSettings")
        .field("ambient", &RenderSettings::ambient_)
        .field("fog", &RenderSettings::fog_)
        .field("fogColor", &RenderSettings::fogColor_)
        .field("fogStart", &RenderSettings::fogStart_)
        .field("fogDensity", &RenderSettings::fogDensity_);
    registry.add<Terrain>("Terrain")
        .field("heightmap", &Terrain::heightmap_)
        .field("seed", &Terrain::seed_)
        .field("resolution", &Terrain::resolution_)
        .field("size", &Terrain::size_)
        .field("heightScale", &Terrain::heightScale_)
        .field("frequency", &Terrain::frequency_)
        .field("octaves", &Terrain::octaves_)
        .field("ridges", &Terrain::ridges_)
        .field("slope", &Terrain::slope_)
        .field("snowLine", &Terrain::snowLine_)
        .field("rockSlope", &Terrain::rockSlope_)
        .field("material", &Terrain::material_);
}

}  // namespace ws
