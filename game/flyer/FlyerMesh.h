#pragma once
#include <map>
#include <memory>
#include <utility>

#include "engine/render/SkinnedMesh.h"
#include "game/flyer/Suits.h"

namespace ws {

// Flex channels of the flyer's mesh: the arm wings and the leg wing billow
// and fold by the amount the flight controller's wing flex gives them.
namespace flyerflex {
constexpr int LeftWing = 1, RightWing = 2, LegWing = 3;
}

// The flyer in one suit: helmet and goggles, torso with its container, arms,
// gloves, legs, boots, and the membranes between the arms and the body and
// between the legs, skinned to rig::skeleton(). Deterministic. With
// `wings` false the membranes are left out (a suit without its wings shown).
SkinnedMesh makeFlyerMesh(const Suit& suit, bool wings = true);

// The flyer's and the canopy's meshes, made once per suit on first use and
// shared by every model of a run (an engine service).
class FlyerMeshCache {
public:
    std::shared_ptr<const SkinnedMesh> flyer(int suitIndex, bool wings);
    std::shared_ptr<const SkinnedMesh> canopy(int suitIndex);

private:
    std::map<std::pair<int, bool>, std::shared_ptr<const SkinnedMesh>> flyers_;
    std::map<int, std::shared_ptr<const SkinnedMesh>> canopies_;
};

}  // namespace ws
