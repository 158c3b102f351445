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
        .field("fieldOfView", &Camera::fieldOfView_).range(1, 179)
        .field("nearClipPlane", &Camera::near_).positive(1e5)
        .field("farClipPlane", &Camera::far_).positive(1e7)
        .field("depth", &Camera::depth_).range(-1000, 1000)
        .field("clearColor", &Camera::clearColor_)
        .field("clearSky", &Camera::clearSky_)
        .check("nearClipPlane", [](const Camera& c) {
            return c.nearClipPlane() < c.farClipPlane() ? std::string()
                                                        : "nearClipPlane must be nearer than farClipPlane";
        });
    registry.add<Light>("Light").field("color", &Light::color_).field("intensity", &Light::intensity_).range(0, 1000);
    registry.add<Skybox>("Skybox")
        .field("material", &Skybox::material_)
        .field("topColor", &Skybox::top_)
        .field("horizonColor", &Skybox::horizon_)
        .field("groundColor", &Skybox::ground_);
    registry.add<RenderSettings>("RenderSettings")
        .field("ambient", &RenderSettings::ambient_)
        .field("fog", &RenderSettings::fog_)
        .field("fogColor", &RenderSettings::fogColor_)
        .field("fogStart", &RenderSettings::fogStart_).range(0, 1e6)
        .field("fogDensity", &RenderSettings::fogDensity_).range(0, 1);
    registry.add<Terrain>("Terrain")
        .field("heightmap", &Terrain::heightmap_)
        .field("seed", &Terrain::seed_)
        .field("resolution", &Terrain::resolution_).range(2, 4097)
        .field("size", &Terrain::size_).positive(1e5)
        .field("heightScale", &Terrain::heightScale_).range(0, 1e5)
        .field("frequency", &Terrain::frequency_).range(0, 1e3)
        .field("octaves", &Terrain::octaves_).range(1, 16)
        .field("ridges", &Terrain::ridges_).range(0, 1)
        .field("slope", &Terrain::slope_)
        .field("snowLine", &Terrain::snowLine_)
        .field("rockSlope", &Terrain::rockSlope_)
        .field("grassColor", &Terrain::grassColor_)
        .field("dryColor", &Terrain::dryColor_)
        .field("rockColor", &Terrain::rockColor_)
        .field("snowColor", &Terrain::snowColor_)
        .field("material", &Terrain::material_)
        .check("heightmap", [](const Terrain& t) { return t.heightmapProblem(); });
}

}  // namespace ws
