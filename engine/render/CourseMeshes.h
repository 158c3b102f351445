#pragma once
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace ws::procedural {

// The course's own pieces and the launch, coloured per vertex (the material colour tints
// them), each drawn in the unit space of the collider it dresses, so the collider keeps
// its shape and size:
//   outcrop       the launch cliff: a box of rock [-0.5, 0.5]^3 with strata, ledges and
//                 cut corners; its top is flat at y = 0.5 and no rock stands out of it
//                 above 0.8 of its height, so the player walks and leaves where the box is
//   launch_deck   planks, rails and a windsock in metres: the launch's run-up, its top at
//                 y = 0.05, its front edge at z = 0, running back along -z
//   course_ring   a ring of radius 0.5 in the xy plane whose rims are brighter than its
//                 body (the edge that reads from afar); the far mesh is a little thicker
//   stunt_marker  eight diamonds round a circle of radius 0.5 in the xy plane, open in
//                 the middle so the player stays in sight flying through
//   save_frame    a square frame of bars round [-0.5, 0.5]^2 in x and y, z over [-0.5, 0.5]
//   finish_post   a banded pole of radius 0.5 over y in [-1, 1] with a cap
// Each is built from a fixed seed: every run draws the same pieces.
std::optional<MeshData> course(std::string_view name, int detail);

}  // namespace ws::procedural
