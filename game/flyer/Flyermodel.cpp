/*
 * Poses and skins the flyer for each presented frame. present() picks the suit and its shared
 * mesh, sets the wing flex, then takes one of two paths. While the animator is enabled, it blends
 * the clips in animatedPose(), mixes in the ground pose and keeps the result in lastPose_. Once
 * the animator is disabled, it eases from that kept pose to the limp one and moves the bones with
 * the ragdoll limbs. Both paths go through the same skinning step, which fills the palette that
 * the camera check and the limb offsets work on.
 */
#include "game/flyer/Flyermodel.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/flyer/FlyerClips.h"
#include "game/flyer/FlyerMesh.h"
#include "game/flyer/FlyerRig.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"

namespace ws {
namespace {

// Bones carried by each ragdoll limb, in the order of `Limbs`.
const std::vector<std::vector<int>>& limbBones() {
    static const std::vector<std::vector<int>> bones = {
        {rig::Pelvis, rig::Spine, rig::Chest},
        {rig::Neck, rig::Head},
        {rig::LUpperarm, rig::LForearm, rig::LHand},
        {rig::RUpperarm, rig::RForearm, rig::RHand},
        {rig::LThigh, rig::LShin, rig::LFoot},
        {rig::RThigh, rig::RShin, rig::RFoot},
    };
    return bones;
}

// Scale is fixed at 1, so a scaled limb or model adds no stretch to the limb offsets taken after a
// crash.
Mat4 poseMatrix(const Transform& t) { return math::trs(t.position(), t.rotation(), Vec3(1)); }

// Climbs the parent chain starting at `inner` itself, so an object counts as within itself.
bool within(const Object& inner, const Object& outer) {
    for (const Transform* t = &inner.transform(); t; t = t->parent())
        if (&t->object() == &outer) return true;
    return false;
}

}  // namespace

void Flyermodel::onCreate() {}

void Flyermodel::onStart() { enlist(); }
void Flyermodel::onEnable() { enlist(); }

void Flyermodel::enlist() {
    if (PresenterList* list = PresenterList::of(engine())) list->add(*this, *this);
}

// Only the first object of each pair is tested: an active one at index 4 means suit 2. With no
// pair shown, the suit drawn last wins, so Playernumber (1 to 5, giving 0 to 4) and then Suit
// matter only before present() has stored one.
int Flyermodel::shownSuit(bool& wingsShown) const {
    for (size_t pair = 0; pair + 1 < _wingobjs.size(); pair += 2) {
        const Object* w = _wingobjs[pair].get();
        if (w && w->activeInHierarchy()) {
            wingsShown = true;
            return static_cast<int>(pair / 2);
        }
    }
    wingsShown = false;
    if (lastSuit_ >= 0) return lastSuit_;
    if (UIcontrol::Playernumber >= 1 && UIcontrol::Playernumber <= 5) return UIcontrol::Playernumber - 1;
    return Suit;
}

// Blends one sampled clip per weighted name in the animator's pose. Without an animator or any
// weights it returns the first moment of the glide, so callers always get a usable pose.
SkeletonPose Flyermodel::animatedPose() {
    Animator* anim = _charanim.get();
    if (!anim || anim->pose().empty()) return flyerclips::sample("glide", 0.0f);
    // Names in the current state's clip run at its time; the ones still fading out keep their last phase.
    std::vector<std::string_view> current;
    if (AnimController* c = anim->controller()) {
        if (auto state = c->definition().findState(c->stateName()))
            for (const PoseWeight& w : c->definition().states[static_cast<size_t>(*state)].clip.pose.weights())
                current.push_back(w.name);
    }
    const float time = anim->normalizedTime();
    std::vector<SkeletonPose> poses;
    std::vector<float> weights;
    poses.reserve(anim->pose().weights().size());
    for (const PoseWeight& w : anim->pose().weights()) {
        // A name seen for the first time starts at phase 0. Keeping the phase by name stops a clip
        // that is fading out from jumping to the new state's time.
        float& phase = phases_[w.name];
        if (std::find(current.begin(), current.end(), w.name) != current.end()) phase = time;
        poses.push_back(flyerclips::sample(w.name, phase));
        weights.push_back(w.weight);
    }
    std::vector<const SkeletonPose*> ptrs;
    for (const SkeletonPose& p : poses) ptrs.push_back(&p);
    return SkeletonPose::blend(ptrs, weights);
}

// Must run after skinning, since it finds the posed head through this frame's palette. Without a
// camera the flyer stays visible.
void Flyermodel::hideFromOwnEyes() {
    // A camera inside the helmet (the first-person view) would see the inside of the head and the back.
    const Camera* camera = Camera::current(engine());
    bool inside = false;
    if (camera && renderer_->palette.size() > static_cast<size_t>(rig::Head)) {
        // The palette moves points given in the rest pose, so the test point is too: the head
        // joint at y = 1.58 raised to 1.68.
        const Vec3 headRest = rig::skeleton().bone(rig::Head).head + Vec3(0, 0.1f, 0);
        const Vec3 head = Vec3(transform().localToWorld() * renderer_->palette[rig::Head] * Vec4(headRest, 1));
        inside = glm::length(camera->transform().position() - head) < 1.2f;
    }
    renderer_->material.enabled = !inside;
}

// Fails unless there are exactly as many limbs as bone groups. A limb missing midway also leaves
// `out` partly filled, so its contents count only when this returns true.
bool Flyermodel::limbMatrices(std::vector<Mat4>& out) const {
    if (Limbs.size() != limbBones().size()) return false;
    const Transform* model = transform().parent();
    const Mat4 toModel = model ? glm::inverse(poseMatrix(*model)) : Mat4(1.0f);
    out.clear();
    for (const Ref<Object>& limb : Limbs) {
        if (!limb) return false;
        out.push_back(toModel * poseMatrix(limb->transform()));
    }
    return true;
}

void Flyermodel::present(float realSeconds) {
    if (!renderer_) {
        renderer_ = object().getComponent<SkinnedMeshRenderer>();
        if (!renderer_) renderer_ = object().addComponent<SkinnedMeshRenderer>();
    }
    auto* cache = engine().services().get<FlyerMeshCache>();
    // Whichever presenter comes first creates the cache; Ghostflyer looks up the same service, so
    // both share the meshes.
    if (!cache) cache = engine().services().add(std::make_shared<FlyerMeshCache>());

    bool wingsShown = false;
    const int suitIndex = shownSuit(wingsShown);
    lastSuit_ = suitIndex;
    renderer_->mesh = cache->flyer(suitIndex, wingsShown);

    // Wing flex: the flexing pair's scale (1 spread, lower folded); a little billow always.
    auto fold = [&](size_t i) {
        const Object* w = i < _wingobjs.size() ? _wingobjs[i].get() : nullptr;
        // A wing scaled to 0.4 in y gives a fold of 0.6, so its flex becomes 0.85; a missing wing
        // counts as fully spread.
        return w ? std::clamp(1.0f - w->transform().localScale().y, 0.0f, 0.8f) : 0.0f;
    };
    renderer_->flex[flyerflex::LeftWing] = 0.25f + fold(0);
    renderer_->flex[flyerflex::RightWing] = 0.25f + fold(1);
    renderer_->flex[flyerflex::LegWing] = 0.3f + 0.5f * (fold(0) + fold(1));

    const Skeleton& skeleton = rig::skeleton();
    Animator* anim = _charanim.get();
    const Transform* model = transform().parent();
    const Quat actual = model ? model->localRotation() : math::identity();
    const Quat flightFrame = math::fromEuler(Vec3(Flightpitch, 0, 0));
    // Cancels the model's own rotation and puts the flight pitch in its place. With the model at
    // pitch 70 and Flightpitch 90 the root turns by 20 degrees; at 90 it does not turn.
    const Quat correction = glm::inverse(actual) * flightFrame;
    // Takes the pose by value, so lastPose_ stays uncorrected and the correction is not applied
    // twice when the slump starts from it.
    auto skinWithCorrection = [&](SkeletonPose pose) {
        pose.rotations[rig::Pelvis] = correction * pose.rotations[rig::Pelvis];
        pose.rootOffset = correction * pose.rootOffset;
        skeleton.skin(pose, renderer_->palette);
        hideFromOwnEyes();
    };

    // After a crash the controller stops: the body slumps from its last pose to a limp one, and
    // wherever the ragdoll's limbs go from there the bones they carry go with them.
    if (anim && !anim->enabled()) {
        // Runs on the first crashed frame only, to record where the limbs start. If a limb is
        // missing the record stays empty, and the body slumps without following the ragdoll.
        if (crashTime_ < 0) {
            crashTime_ = 0;
            if (!limbMatrices(limbAtCrash_)) limbAtCrash_.clear();
            if (lastPose_.rotations.empty()) lastPose_ = flyerclips::sample("glide", 0);
        } else {
            crashTime_ += realSeconds;
        }
        // The slump lasts 0.6 seconds with a soft start and end: after 0.15 seconds t is 0.25 and
        // the limp pose has a weight of about 0.16.
        const float t = std::min(1.0f, crashTime_ / 0.6f);
        skinWithCorrection(SkeletonPose::mix(lastPose_, flyerclips::sample("limp", 0), t * t * (3 - 2 * t)));
        std::vector<Mat4> now;
        if (!limbAtCrash_.empty() && limbMatrices(now)) {
            for (size_t i = 0; i < now.size(); ++i) {
                // Movement since the crash alone: without rotation, a limb going from x = 0.2 to
                // 0.5 in the model's frame shifts its bones by 0.3. It multiplies from the left,
                // so it acts on the already skinned pose.
                const Mat4 moved = now[i] * glm::inverse(limbAtCrash_[i]);
                for (int bone : limbBones()[i]) renderer_->palette[static_cast<size_t>(bone)] = moved * renderer_->palette[static_cast<size_t>(bone)];
            }
        }
        return;
    }
    // Back to -1 while the animator runs, so the next crash records its limbs afresh.
    crashTime_ = -1.0f;

    SkeletonPose pose = animatedPose();

    // On the ground: the landing crouch, then the slide, faded in over a third of a second.
    const wing* flight = wing::obj.get();
    // The landing applies only to a flyer inside the flight controller's own object; another one
    // shown elsewhere keeps its clips.
    const bool grounded = flight && flight->Isground && within(object(), flight->object());
    if (grounded) {
        groundTime_ = groundTime_ < 0 ? 0.0f : groundTime_ + realSeconds;
        groundBlend_ = std::min(1.0f, groundBlend_ + realSeconds * 3.0f);
    } else {
        groundTime_ = -1.0f;
        groundBlend_ = std::max(0.0f, groundBlend_ - realSeconds * 3.0f);
    }
    if (groundBlend_ > 0.0f) {
        // groundTime_ is -1 while the blend fades out in the air, hence the floor at 0. At t = 0.3
        // the landing clip is at 0.5, the slide at 0.24, mixed half and half; by 0.6 the mix is
        // all slide, so the switch to the slide alone does not jump.
        const float t = std::max(groundTime_, 0.0f);
        const SkeletonPose ground = t < 0.6f ? SkeletonPose::mix(flyerclips::sample("land", t / 0.6f),
                                                                  flyerclips::sample("slide", t * 0.8f), t / 0.6f)
                                             : flyerclips::sample("slide", t * 0.8f);
        pose = SkeletonPose::mix(pose, ground, groundBlend_);
    }

    // The clips are authored for the flight pitch; the root turns by what the model's own rotation differs from it.
    lastPose_ = pose;
    skinWithCorrection(pose);
}

void Flyermodel::registerType(TypeRegistry& registry) {
    registry.add<Flyermodel>("Flyermodel")
        .field("_charanim", &Flyermodel::_charanim)
        .field("_wingobjs", &Flyermodel::_wingobjs)
        .field("Limbs", &Flyermodel::Limbs)
        .field("Suit", &Flyermodel::Suit)
        .field("Flightpitch", &Flyermodel::Flightpitch);
}

}  // namespace ws
