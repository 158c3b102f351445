#pragma once
#include <string_view>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/Heightfield.h"

namespace ws {

// A mountain-side recipe: ridged noise over a slope that falls along +z, so a
// course flown toward +z runs downhill. Same recipe, same heights.
struct TerrainRecipe {
    std::uint32_t seed = 1;
    int resolution = 129;      // samples per side
    float size = 1000.0f;      // metres per side
    float heightScale = 300.0f;
    float frequency = 3.0f;    // noise features per side
    int octaves = 5;
    float ridges = 0.5f;       // 0 rolling hills .. 1 sharp ridges
    float slope = 0.5f;        // share of heightScale lost from the z = 0 edge to the far edge
};

class TerrainGenerator {
public:
    static Heightfield generate(const TerrainRecipe& recipe);

    // A grey PNG (8 or 16 bit): black is 0 m, white is heightScale. Pixel rows
    // run along +z from the image's top. Logs and returns nothing on failure.
    // Why the PNG at `path` cannot serve as heights (unreadable, not an image, under 2x2,
    // over 4097 on a side), or "" when it can.
    static std::string pngProblem(const std::string& path);
    static std::optional<Heightfield> loadPng(const std::string& path, float size, float heightScale);
    // The same from the file's bytes, read through the engine's files; `path` names it in messages.
    static std::string pngProblemOf(std::string_view bytes);
    static std::optional<Heightfield> fromPng(std::string_view bytes, const std::string& path, float size,
                                              float heightScale);
};

}  // namespace ws
