#pragma once

namespace ws {

class TypeRegistry;

// MeshRenderer, Camera, Light, Skybox, RenderSettings and Terrain, by those names.
void registerRenderTypes(TypeRegistry& registry);

}  // namespace ws
