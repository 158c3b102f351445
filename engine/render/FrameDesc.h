#pragma once
// Everything the renderer needs to draw one frame. Built fresh each frame by
// the scene walker (or by hand in tests and tools); pointers must outlive render().
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/CameraDesc.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"

namespace ws {

using MeshId = std::uint32_t;
using TerrainId = std::uint32_t;
constexpr std::uint32_t kInvalidId = 0xFFFFFFFFu;

struct SunLight {
    glm::vec3 direction{0.4f, -0.8f, 0.45f};  // the way the light travels
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 0.9f;
};

struct FogDesc {
    bool enabled = true;
    glm::vec3 color{0.74f, 0.82f, 0.9f};
    float start = 80.0f;       // metres of clear air
    float density = 0.0008f;   // per metre, squared exponential beyond start
    // A layer of haze over the valley floor: `heightDensity` per metre at its base, thinning
    // by e every `falloff` metres above it; 0 turns it off. The base lies at height `base`
    // at z = 0 and rises `slope` metres per metre toward +z, as a valley floor runs down.
    float heightDensity = 0;
    float base = 0;
    float slope = 0;
    float falloff = 60.0f;
};

struct SkyDesc {
    bool enabled = true;
    std::string texture;       // a panorama (e.g. "sky_panorama"); empty draws the gradient
    glm::vec3 topColor{0.28f, 0.5f, 0.85f};
    glm::vec3 horizonColor{0.74f, 0.82f, 0.9f};
    glm::vec3 groundColor{0.45f, 0.47f, 0.5f};
    glm::vec4 tint{1};
    float rotation = 0;        // degrees about y, the sky material's "_Rotation"
    // The gradient sky's cloud deck: the share of the sky it covers (0 clear, 1 overcast),
    // the colour of its sunlit tops and of its thick undersides.
    float clouds = 0;
    glm::vec3 cloudColor{0.97f, 0.97f, 0.98f};
    glm::vec3 cloudShade{0.62f, 0.66f, 0.74f};
};

struct DrawItem {
    MeshId mesh = kInvalidId;
    glm::mat4 world{1};
    const Material* material = nullptr;  // null draws white
};

struct TerrainItem {
    TerrainId terrain = kInvalidId;
    glm::vec3 position{0};               // world position of the grid's corner
    const Material* material = nullptr;  // tint and detail texture; null uses "terrain_detail"
};

struct FrameDesc {
    CameraDesc camera;
    SunLight sun;
    glm::vec3 ambient{0.36f, 0.40f, 0.48f};
    FogDesc fog;
    SkyDesc sky;
    std::vector<TerrainItem> terrains;
    std::vector<DrawItem> items;
    std::vector<glm::vec3> shadowCasters;  // world positions; the first throws the player's shadow
    const Overlay* overlay = nullptr;
};

struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;
    int itemsDrawn = 0;
    int itemsCulled = 0;
    int terrainChunksDrawn = 0;
};

}  // namespace ws
