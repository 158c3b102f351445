#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace ws {

// The game's textures, made from code by name:
//   white, checker, grid, noise, stripes, chevrons (scroll them with a texture
//   offset), rock, snow, terrain_detail, sky_panorama (equirectangular, for the sky),
//   soft_dot (a white dot fading out, for particles), cloud_layers (the sky's clouds),
//   meadow_floor (a meadow from above, to tint), autumn_floor (the same in autumn's colours)
class TextureGenerator {
public:
    static std::optional<Image> generate(std::string_view name);
    static const std::vector<std::string_view>& names();
};

}  // namespace ws
