#pragma once
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace ws::procedural {

// The menu vista's props, coloured per vertex (the material colour tints them), each in
// the unit space of the object that carries it; content gives the scale in the comment:
//   peak1..3   a mountain standing on y = 0, one unit tall and across, snow on its top
//              (scale it a few hundred metres each way)
//   pylon      a lattice mast of four legs and cross braces with a cable arm on top,
//              y over [-0.5, 0.5] (made for 10 x 120 x 10 m)
//   gondola    a cable car's cabin hanging from its grip: the grip's top at y = 0.5,
//              the cabin below down to y = -1 (made for 3 x 2.4 x 2.2 m)
//   canopy     a parachute's arched wing of seven cells over [-0.5, 0.5]^3
//   waterfall  a falling sheet over x in [-0.5, 0.5], y in [-0.5, 0.5], bulging towards
//              -z, both faces drawn; v runs down it, so a scrolled texture falls
//   spur       a prow of rock in metres (scale 1): its flat top at y = 0 round the origin,
//              where the character stands, running down in ledged beds to y = -150
// Each is built from a fixed seed: every run draws the same props.
std::optional<MeshData> prop(std::string_view name, int detail);

}  // namespace ws::procedural
