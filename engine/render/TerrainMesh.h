#pragma once
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Heightfield.h"
#include "engine/render/MeshData.h"

namespace ws {

// How a terrain is coloured and split up for drawing.
struct TerrainStyle {
    glm::vec4 lowColor{0.30f, 0.45f, 0.18f, 1};   // valley grass
    glm::vec4 highColor{0.46f, 0.48f, 0.30f, 1};  // dry high grass
    glm::vec4 rockColor{0.47f, 0.44f, 0.40f, 1};
    glm::vec4 snowColor{0.86f, 0.88f, 0.92f, 1};
    float snowLine = 0.78f;   // share of the height range above which flat ground is snow
    float rockSlope = 0.30f;  // 1 - normal.y where bare rock takes over
    float textureTile = 24.0f;  // metres per repeat of the detail texture
    int chunkCells = 32;      // grid cells per chunk side at full detail
    int lodLevels = 4;        // each level halves the grid
    int seed = 1;             // of the large colour patches painted over the ramp
};

struct TerrainChunk {
    Bounds bounds;                // local, including skirts
    std::vector<MeshData> lods;   // lods[0] full detail
};

// Splits a heightfield into chunks with coarser levels of detail. Each chunk
// level carries a skirt hanging from its border, so neighbours drawn at
// different levels show no cracks.
class TerrainMesh {
public:
    static std::vector<TerrainChunk> build(const Heightfield& field, const TerrainStyle& style);

    // Level for a chunk whose nearest point is `distance` metres from the camera.
    static int chooseLod(float distance, float chunkSize, int levels);

    static glm::vec4 colorFor(const TerrainStyle& style, float height01, float normalY);
    // How much of bare rock and of snow covers ground of this height and slope, each 0..1:
    // the terrain shader picks its grain (ground, strata) and flowers by them.
    static glm::vec2 coverFor(const TerrainStyle& style, float height01, float normalY);
    // Painted variation over the ramp: large patches (about 200 m) then smaller ones (40 m),
    // a brightness factor around 1, the same for every level of detail.
    static float patchesAt(int seed, float x, float z);
};

// The vertices of a terrain chunk carry: colour = the material ramp with its patches
// (alpha = how open the ground is to the sky, darker in hollows and valley floors);
// uv = coverFor (rock, snow). Texture coordinates come from world position in the shader.

}  // namespace ws
