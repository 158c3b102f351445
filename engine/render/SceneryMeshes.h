#pragma once
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace ws::procedural {

// Faceted scenery, coloured per vertex (the material colour tints it), standing on
// y = 0 and one unit tall unless said otherwise, so content scales them to metres:
//   conifer1..3    spruce-like tiers of cones on a trunk
//   larch1..3      the same shapes in autumn gold
//   broadleaf1..2  a round crown of lumps on a trunk
//   autumnleaf1..2 the same in autumn red
//   rock1..3       a boulder about one unit across, its base flattened
//   grass_tuft     a few blades, seen from both sides
//   grass_patch    four dozen tufts over a unit square, blades in metres (scale y = 1)
// Each is built from a fixed seed, so every run draws the same trees.
// `detail` 0 is the full mesh, 1 a coarse one for far away.
std::optional<MeshData> scenery(std::string_view name, int detail);

}  // namespace ws::procedural
