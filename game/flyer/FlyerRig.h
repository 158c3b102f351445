#pragma once
#include "engine/anim/Skeleton.h"

namespace ws {

// The flyer's skeleton: a person standing at rest with arms out level (the
// wingsuit's spread), feet at y = 0, facing +z, left hand toward -x.
namespace rig {
enum Bone : int {
    Pelvis, Spine, Chest, Neck, Head,
    LUpperarm, LForearm, LHand, RUpperarm, RForearm, RHand,
    LThigh, LShin, LFoot, RThigh, RShin, RFoot,
    Count
};
const Skeleton& skeleton();
// Rest joint positions used by the mesh: shoulder to hand tip, hip to toe.
constexpr float kHandTip = 0.86f;
constexpr float kToe = 0.0f;
}  // namespace rig

}  // namespace ws
