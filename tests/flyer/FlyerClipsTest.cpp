/*
 * Samples the flyer's clips by name and phase and checks the poses by joint angles or by where a
 * hand, foot or head ends up. Phase 0 is a clip's start and phase 1 its end. Most tests use the
 * glide as the reference, because stunts must return to it, leans are measured against it and
 * unknown names fall back to it. The pose names in the controllers' JSON files are also checked
 * against the clip list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "game/flyer/FlyerClips.h"
#include "game/flyer/FlyerRig.h"

namespace ws {
namespace {

// A point of `bone` in the world when the model is pitched into the flight frame.
Vec3 worldPoint(const SkeletonPose& pose, int bone, const Vec3& restPoint, float pitch = 90) {
    // The skin matrices carry rest-pose points to posed ones, so restPoint must be given in the
    // rest pose. The default pitch of 90 degrees about x then turns the model's +y into +z: a head
    // that is up in the model points forward in flight.
    std::vector<Mat4> skin;
    rig::skeleton().skin(pose, skin);
    const Quat frame = glm::angleAxis(glm::radians(pitch), Vec3(1, 0, 0));
    return frame * Vec3(skin[static_cast<size_t>(bone)] * Vec4(restPoint, 1));
}

float angleBetween(const Quat& a, const Quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle, hence the doubling.
    // The absolute value makes q and -q count as the same rotation, and the cap at 1 keeps a
    // rounding error from making acos return NaN.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(FlyerClips, EveryPoseTheControllersNameIsAClip) {
    for (const char* file : {"Player.json", "Menuplayer.json"}) {
        std::ifstream in(std::string(WS_CONTENT_DIR) + "/anim/" + file);
        ASSERT_TRUE(in) << file;
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& state : doc["states"]) {
            const auto& clip = state["clip"];
            // A state may give a single pose, a map keyed by pose name, or both, so names are
            // gathered from each form before the lookup.
            std::vector<std::string> names;
            if (clip.contains("pose")) names.push_back(clip["pose"]);
            if (clip.contains("poses"))
                for (const auto& [name, w] : clip["poses"].items()) names.push_back(name);
            for (const std::string& n : names)
                EXPECT_TRUE(flyerclips::has(n)) << file << " state " << state["name"] << " pose " << n;
        }
    }
}

TEST(FlyerClips, LoopsMeetThemselvesAndStuntsEndInTheGlide) {
    for (const std::string& name : flyerclips::names()) {
        const SkeletonPose a = flyerclips::sample(name, 0), b = flyerclips::sample(name, 1);
        if (flyerclips::loops(name)) {
            for (size_t i = 0; i < a.rotations.size(); ++i)
                EXPECT_LT(angleBetween(a.rotations[i], b.rotations[i]), 0.5f) << name << " bone " << i;
        }
    }
    const SkeletonPose glide = flyerclips::sample("glide", 0);
    for (const char* stunt : {"rollleft", "rollright", "backflip", "spin"}) {
        const SkeletonPose end = flyerclips::sample(stunt, 1);
        for (size_t i = 0; i < end.rotations.size(); ++i)
            EXPECT_LT(angleBetween(end.rotations[i], glide.rotations[i]), 1.0f) << stunt << " bone " << i;
    }
}

TEST(FlyerClips, StuntsTurnTheBodyAroundMidway) {
    // Halfway through each stunt the root has turned about half a circle, each about its own axis.
    const Quat glideRoot = flyerclips::sample("glide", 0).rotations[rig::Pelvis];
    // Holds the index of each stunt's dominant axis, without its sign. The two rolls turn opposite
    // ways about one axis and so share an entry, which is why four stunts leave three.
    std::set<int> axes;
    for (const char* stunt : {"rollleft", "rollright", "backflip", "spin"}) {
        const Quat mid = flyerclips::sample(stunt, 0.5f).rotations[rig::Pelvis];
        // The measured angle never exceeds 180 degrees, so a turn of 210 reads as 150. The bound
        // therefore accepts anything from 150 to 210.
        EXPECT_GT(angleBetween(mid, glideRoot), 150.0f) << stunt;
        const Vec3 axis = glm::axis(mid * glm::inverse(glideRoot));
        int main = 0;
        for (int k = 1; k < 3; ++k)
            if (std::abs(axis[k]) > std::abs(axis[main])) main = k;
        axes.insert(main);
    }
    EXPECT_EQ(axes.size(), 3u);  // rolls about the body's length, the flip and the spin about the other two
}

TEST(FlyerClips, UprightClipsStandHeadAboveFeetInTheFlightFrame) {
    for (const char* name : {"stand", "hang", "slide", "land"}) {
        const SkeletonPose p = flyerclips::sample(name, 0.3f);
        const Vec3 head = worldPoint(p, rig::Head, rig::skeleton().bone(rig::Head).head);
        const Vec3 foot = worldPoint(p, rig::LFoot, rig::skeleton().bone(rig::LFoot).head);
        EXPECT_GT(head.y - foot.y, 1.0f) << name;
    }
    // Gliding lies face down: head forward of the feet, at about their height.
    const SkeletonPose g = flyerclips::sample("glide", 0);
    const Vec3 head = worldPoint(g, rig::Head, rig::skeleton().bone(rig::Head).head);
    const Vec3 foot = worldPoint(g, rig::LFoot, rig::skeleton().bone(rig::LFoot).head);
    EXPECT_GT(head.z - foot.z, 1.2f);
    EXPECT_LT(std::abs(head.y - foot.y), 0.5f);
}

TEST(FlyerClips, LeansBankTowardTheirSideAndTheDiveSweepsTheArmsBack) {
    const Vec3 hand = rig::skeleton().bone(rig::LHand).head;
    const float glideLeft = worldPoint(flyerclips::sample("glide", 0), rig::LHand, hand).y;
    // In a left bank the left hand drops below its glide height, and in a right bank it rises. The
    // 0.15 margin rules out a lean too slight to see.
    EXPECT_LT(worldPoint(flyerclips::sample("bankleft", 0), rig::LHand, hand).y, glideLeft - 0.15f);
    EXPECT_GT(worldPoint(flyerclips::sample("bankright", 0), rig::LHand, hand).y, glideLeft + 0.15f);
    const float glideHandZ = worldPoint(flyerclips::sample("glide", 0), rig::LHand, hand).z;
    EXPECT_LT(worldPoint(flyerclips::sample("dive", 0), rig::LHand, hand).z, glideHandZ - 0.3f);
}

TEST(FlyerClips, UnknownNamesGlideAndPhasesOutsideTheClipClamp) {
    const SkeletonPose unknown = flyerclips::sample("no such clip", 0.2f), glide = flyerclips::sample("glide", 0.2f);
    EXPECT_LT(angleBetween(unknown.rotations[rig::LUpperarm], glide.rotations[rig::LUpperarm]), 0.01f);
    const SkeletonPose late = flyerclips::sample("jump", 3), end = flyerclips::sample("jump", 1);
    EXPECT_LT(angleBetween(late.rotations[rig::Pelvis], end.rotations[rig::Pelvis]), 0.01f);
}

}  // namespace
}  // namespace ws
