/*
 * Tests skinning and pose blending on a tiny skeleton whose results can be worked out by hand. A
 * pose holds one rotation per bone and a root offset, and skin() turns it into one matrix per bone
 * that moves rest-pose points.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Skeleton.h"

namespace ws {
namespace {

Vec3 apply(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1)); }

// Three joints in a line along x. Heads are given in model space, not relative to the parent, and
// each parent index refers to a bone already added.
Skeleton arm() {
    Skeleton s;
    s.add("root", -1, {0, 0, 0});
    s.add("upper", 0, {1, 0, 0});
    s.add("lower", 1, {2, 0, 0});
    return s;
}

TEST(Skeleton, RestPoseLeavesEveryPointWhereItIs) {
    Skeleton s = arm();
    std::vector<Mat4> skin;
    s.skin(SkeletonPose::rest(s.size()), skin);
    ASSERT_EQ(skin.size(), 3u);
    for (const Mat4& m : skin) EXPECT_NEAR(glm::length(apply(m, {3, 1, 2}) - Vec3(3, 1, 2)), 0.0f, 1e-6f);
}

TEST(Skeleton, ABoneTurnsAboutItsHeadAndCarriesItsChildren) {
    Skeleton s = arm();
    SkeletonPose p = SkeletonPose::rest(s.size());
    p.rotations[1] = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
    std::vector<Mat4> skin;
    s.skin(p, skin);
    EXPECT_NEAR(glm::length(apply(skin[0], {2, 0, 0}) - Vec3(2, 0, 0)), 0.0f, 1e-5f);  // the root stays
    EXPECT_NEAR(glm::length(apply(skin[1], {1, 0, 0}) - Vec3(1, 0, 0)), 0.0f, 1e-5f);  // its head stays
    // The point lies 1 beyond the bone's head at x = 1. A quarter turn about z swings that offset
    // from +x to +y, giving (1, 1, 0). The child's point below lies 2 beyond the same head and so
    // lands at (1, 2, 0).
    EXPECT_NEAR(glm::length(apply(skin[1], {2, 0, 0}) - Vec3(1, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(apply(skin[2], {3, 0, 0}) - Vec3(1, 2, 0)), 0.0f, 1e-5f);  // the child follows
}

TEST(Skeleton, RootOffsetMovesEverything) {
    Skeleton s = arm();
    SkeletonPose p = SkeletonPose::rest(s.size());
    p.rootOffset = {0, 0, 5};
    std::vector<Mat4> skin;
    s.skin(p, skin);
    EXPECT_NEAR(apply(skin[2], {3, 0, 0}).z, 5.0f, 1e-6f);
}

TEST(Skeleton, AParentAfterItsChildIsRefused) {
    Skeleton s;
    EXPECT_THROW(s.add("orphan", 0, {}), std::invalid_argument);
}

TEST(SkeletonPose, BlendTakesTheShortWayAndNormalises) {
    SkeletonPose a = SkeletonPose::rest(1), b = SkeletonPose::rest(1);
    b.rotations[0] = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    // The same rotation written with the other sign must blend the same.
    SkeletonPose c = b;
    // Blended without a sign check, this form would go the long way round and end up 135 degrees
    // from rest instead of 45.
    c.rotations[0] = -c.rotations[0];
    for (const SkeletonPose* to : {&b, &c}) {
        SkeletonPose half = SkeletonPose::mix(a, *to, 0.5f);
        EXPECT_NEAR(glm::length(half.rotations[0]), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::degrees(glm::angle(half.rotations[0])), 45.0f, 0.1f);
    }
    EXPECT_NEAR(glm::degrees(glm::angle(SkeletonPose::mix(a, b, 2.0f).rotations[0])), 90.0f, 0.1f);  // clamped
    // Weights that sum to zero leave nothing to normalise, so the result must be the identity
    // rather than NaN.
    EXPECT_EQ(SkeletonPose::blend({&a, &b}, {0, 0}).rotations[0], math::identity());
}

}  // namespace
}  // namespace ws
