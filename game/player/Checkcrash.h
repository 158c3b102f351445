#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class wing;

// On each of the player's crash detectors (trigger volumes on the player): tells
// the course apart by tag, counting rings, recording the save pose, opening stunt
// windows and running the finish, and turns any other contact into a crash.
//
// Physics layers of the project:
// - 8 "Landing": the crash detectors, the ragdoll limbs and the ground the player may
//   land on ("Ground" meadows and "Ramp"s). Layer 8 never meets layer 8, so landing is
//   never a crash and the limbs never tangle with each other or the detectors.
// - 9 "Playerbody": the player's hull and its ground and ramp probes, which must meet
//   the landing ground.
// Everything else (mountain terrain, rocks, trees, course volumes) stays on the
// default layer, which the detectors meet.
class Checkcrash : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    static constexpr int kLandingLayer = 8;
    static constexpr int kPlayerbodyLayer = 9;

    Ref<wing> _wingref;

    void onStart() override;
    void onTriggerEnter(const TriggerContact& contact) override;

    // The finish sequence; also run by the HUD when the level time runs out.
    void Showfinishanim();
    // The result screens, reached by delayed calls by name.
    void Showlevelcomplete();
    void Showlevelfail();

private:
    void crash();
};

}  // namespace ws
