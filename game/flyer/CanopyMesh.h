#pragma once
#include "engine/render/SkinnedMesh.h"
#include "game/flyer/Suits.h"

namespace ws {

// The parachute: a ram-air canopy of nine cells arched over the pilot, its
// lines down to the risers at the shoulders, in the parachute object's space
// (the canopy about 6 m up). Bones: the centre, the left and the right half,
// which the opening folds down and spreads (an unfurl); flex channel 1 puffs
// the cells up as they fill. Deterministic.
namespace canopyrig {
enum Bone : int { Centre, Left, Right, Count };
constexpr int Fill = 1;
// Where each half turns as it folds (on the canopy's underside).
Vec3 hinge(int bone);
}  // namespace canopyrig

SkinnedMesh makeCanopyMesh(const Suit& suit);

}  // namespace ws
