#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Presenter.h"

namespace ws {

class Animator;
class Object;
class SkinnedMeshRenderer;
class TypeRegistry;

// Draws the flyer on its object (a child of the character model object, at
// rest with it): the suit of the wing pair that is shown, posed from the
// animation controller's pose with the flyer's clips, wings folded by the
// flight controller's flex, the landing and the slide on the ground, and
// after a crash a slump from the last pose to a limp one, carried wherever
// the ragdoll's limbs go. Only the picture needs any of it: it
// runs as a presenter, never in headless runs.
class Flyermodel : public Component, public Presenter {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Animator> _charanim;
    std::vector<Ref<Object>> _wingobjs;  // two per suit, as the flight controller and the suit page show them
    std::vector<Ref<Object>> Limbs;      // ragdoll limbs: torso, head, left arm, right arm, left leg, right leg
    int Suit = 0;                        // worn while no wing pair is shown
    float Flightpitch = 90.0f;           // the model's pitch in flight, the frame the clips are authored in

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void present(float realSeconds) override;

    // The pose for the controller's current weights (exposed for tests).
    SkeletonPose animatedPose();

private:
    void enlist();
    void hideFromOwnEyes();
    int shownSuit(bool& wingsShown) const;
    // Where each limb is now in the model's frame; false when a limb is missing.
    bool limbMatrices(std::vector<Mat4>& out) const;

    SkinnedMeshRenderer* renderer_ = nullptr;
    std::map<std::string, float, std::less<>> phases_;  // last phase of every clip seen
    std::vector<Mat4> limbAtCrash_;                      // limbs in the model's frame when the crash came
    SkeletonPose lastPose_;                              // the pose drawn last, before the crash froze it
    float crashTime_ = -1.0f;                            // seconds since the crash, -1 while flying
    float groundTime_ = -1.0f;                           // seconds on the ground, -1 in the air
    float groundBlend_ = 0.0f;
    int lastSuit_ = -1;
};

}  // namespace ws
