/*
 * Pins down the rotation conventions of the math helpers and the way transforms combine along a
 * parent chain. The rotation tests are plain calculations on angles in degrees, while the
 * transform tests build a small object tree in an engine of their own. Vectors are compared
 * component by component within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace ws {
namespace {

void expectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Rotation, PositivePitchTiltsForwardDownAndHeadingTurnsTowardPlusX) {
    // Forward is +z. A pitch of 30 gives y = -sin 30 = -0.5 and z = cos 30 = 0.866.
    expectVec(math::fromEuler({30, 0, 0}) * Vec3(0, 0, 1), {0, -0.5f, 0.8660254f});
    expectVec(math::fromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    // Roll about z first, then pitch, then heading, about fixed world axes.
    Quat q = math::fromEuler({20, 40, 60});
    // Quaternion products act from right to left, so the roll by 60 stands last.
    Quat manual = math::angleAxis(40, {0, 1, 0}) * math::angleAxis(20, {1, 0, 0}) * math::angleAxis(60, {0, 0, 1});
    // Compares a rotated vector because q and -q are the same rotation with different components.
    expectVec(q * Vec3(1, 2, 3), manual * Vec3(1, 2, 3));
}

struct EulerCase {
    Vec3 in;
    Vec3 out;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackEachAngleIn0To360) {
    expectVec(math::toEuler(math::fromEuler(GetParam().in)), GetParam().out, 2e-3f);
}

// Negative angles come back wrapped, -10 as 350, and 370 as 10. At a pitch of 90 heading and roll
// turn about the same axis, so the expected answer puts the whole turn into heading and leaves
// roll at 0.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-10, -20, -30}, {350, 340, 330}},
                                           EulerCase{{0, 370, 0}, {0, 10, 0}},
                                           EulerCase{{89, 45, 0}, {89, 45, 0}},
                                           EulerCase{{0, 180, 0}, {0, 180, 0}},
                                           EulerCase{{90, 30, 0}, {90, 30, 0}}));

TEST(Rotation, InterpolateTakesTheShorterWayAndClamps) {
    Quat a = math::fromEuler({0, 350, 0});
    Quat b = math::fromEuler({0, 10, 0});
    // From 350 to 10 the short way is 20 degrees through 0, so halfway is 0 and not 180.
    expectVec(math::toEuler(math::interpolate(a, b, 0.5f)), {0, 0, 0}, 1e-3f);
    expectVec(math::toEuler(math::interpolate(a, b, 2.0f)), {0, 10, 0}, 1e-3f);
    expectVec(math::toEuler(math::interpolate(a, b, -1.0f)), {0, 350, 0}, 1e-3f);
}

TEST(Rotation, LookRotationTurnsForwardAlongTheDirectionWithWorldUp) {
    Quat q = math::lookRotation({1, -1, 0});
    expectVec(q * Vec3(0, 0, 1), glm::normalize(Vec3(1, -1, 0)));
    EXPECT_NEAR((q * Vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // no roll
    expectVec(math::toEuler(q), {45, 90, 0}, 1e-3f);
}

TEST(Transform, WorldAndLocalFollowTheParentChain) {
    Engine e(EngineConfig{});
    Object* parent = e.createObject("Parent");
    Object* child = e.createObject("Child", parent);
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale(Vec3(2));
    child->transform().setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the parent's
    // (10, 0, 0).
    expectVec(child->transform().position(), {12, 0, 0});
    expectVec(child->transform().forward(), {1, 0, 0});
    child->transform().setPosition({10, 0, 4});
    // The reverse path: the world offset (0, 0, 4) turns back to (-4, 0, 0) and is halved by the
    // parent's scale.
    expectVec(child->transform().localPosition(), {-2, 0, 0});
    // Detaching keeps the world pose.
    child->transform().setParent(nullptr, true);
    expectVec(child->transform().position(), {10, 0, 4});
    expectVec(child->transform().eulerAngles(), {0, 90, 0}, 1e-3f);
    expectVec(child->transform().localScale(), {2, 2, 2});
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST(Transform, ChildrenAreFoundByNameIndexAndPath) {
    Engine e(EngineConfig{});
    Object* a = e.createObject("A");
    Object* b = e.createObject("B", a);
    Object* c = e.createObject("C", a);
    Object* d = e.createObject("D", c);
    EXPECT_EQ(a->transform().child(1), &c->transform());
    EXPECT_EQ(a->transform().child(2), nullptr);
    EXPECT_EQ(a->findChild("C/D"), d);
    // D exists, but under C: each part of a path must be a child of the part before it.
    EXPECT_EQ(a->findChild("B/D"), nullptr);
    EXPECT_EQ(e.findObject("A/C/D"), d);
    EXPECT_EQ(d->path(), "A/C/D");
    EXPECT_EQ(b->transform().siblingIndex(), 0);
    // A cycle is refused.
    a->transform().setParent(&d->transform());
    // D is a descendant of A, so A keeps its place at the root.
    EXPECT_EQ(a->transform().parent(), nullptr);
}

}  // namespace
}  // namespace ws
