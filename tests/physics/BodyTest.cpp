/*
 * Checks how bodies move in a bare PhysicsWorld, without an engine or scene. A test creates
 * bodies, attaches colliders, advances the world in fixed steps of kStep and compares poses and
 * velocities with a formula, a bound or a second world. Changes made through the setters are
 * followed by a step where their effect on motion is tested. The parametrised suites run one test
 * body over a table of named cases.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/physics/PhysicsTestWorld.h"

namespace ws {
namespace {

using test::at;
using test::kStep;

// The tolerance is absolute and applies to each axis separately, not to the distance between the
// points.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(PhysicsBody, VelocitySetEachStepMovesExactlyVelocityTimesStep) {
    PhysicsWorld w;
    const BodyId b = test::body(w, at(1, 2, 3), false, false);
    test::attach(w, b, CapsuleShape{0.5f, 2.0f});
    const glm::vec3 v(3.0f, -2.0f, 40.0f);
    for (int i = 0; i < 50; ++i) {
        // The displacement of a single step is compared, not the total, so rounding from earlier
        // steps does not pile up. With a step of 0.02 s the z move is 40 * 0.02 = 0.8.
        const glm::vec3 before = w.pose(b).position;
        w.setVelocity(b, v);
        w.step(kStep);
        expectNear(w.pose(b).position - before, v * kStep, 1e-4f, "displacement");
    }
}

TEST(PhysicsBody, GravityIsPerBodyAndAppliesBeforeTheMove) {
    PhysicsWorld w;
    const BodyId falling = test::body(w, at(0, 100, 0));
    const BodyId floating = test::body(w, at(10, 100, 0), false, false);
    test::attach(w, falling, SphereShape{0.5f});
    test::attach(w, floating, SphereShape{0.5f});
    // The 55 in the position check is 1 + 2 + ... + 10: step n moves by n * 9.81 * 0.02 * 0.02,
    // which gives about 99.784 after ten steps. Moving before gravity was applied would give 45
    // instead.
    for (int i = 0; i < 10; ++i) w.step(kStep);
    EXPECT_NEAR(w.velocity(falling).y, -9.81f * 10 * kStep, 1e-4f);
    // Semi-implicit: each step moves by the velocity after gravity.
    EXPECT_NEAR(w.pose(falling).position.y, 100.0f - 9.81f * kStep * kStep * 55, 1e-3f);
    EXPECT_EQ(w.pose(floating).position.y, 100.0f);
    // The flags are swapped in mid-flight: the floating body gains one step of gravity, while the
    // falling one keeps the speed it had, neither gaining more nor stopping.
    w.setUseGravity(floating, true);
    w.setUseGravity(falling, false);
    w.step(kStep);
    EXPECT_NEAR(w.velocity(floating).y, -9.81f * kStep, 1e-5f);
    EXPECT_NEAR(w.velocity(falling).y, -9.81f * 10 * kStep, 1e-4f);
}

// One row of the force table; the name also becomes the test's name, so it must be unique and made
// of letters, digits or underscores.
struct ForceCase {
    const char* name;
    float mass;
    float drag;
    glm::vec3 force;
    bool everyStep;  // else only before the first step
};

class PhysicsBodyForce : public ::testing::TestWithParam<ForceCase> {};

// dv = F / m * dt during the next step, after v <- v * max(0, 1 - drag * dt).
TEST_P(PhysicsBodyForce, FollowsTheFormula) {
    const ForceCase c = GetParam();
    PhysicsWorld w;
    BodyDesc d;
    d.mass = c.mass;
    d.drag = c.drag;
    d.useGravity = false;
    const BodyId b = w.createBody(d);
    test::attach(w, b, SphereShape{0.5f});
    w.setVelocity(b, glm::vec3(5, 0, -2));
    glm::vec3 expected(5, 0, -2);
    for (int i = 0; i < 100; ++i) {
        // A force lasts for one step only. In PushOnce the first step adds 10 / 2 * 0.02 = 0.1 to
        // x, giving 5.1, and later steps must leave it there.
        const bool push = c.everyStep || i == 0;
        if (push) {
            // Two calls add up.
            w.addForce(b, c.force * 0.5f);
            w.addForce(b, c.force * 0.5f);
        }
        w.step(kStep);
        // Drag scales the old velocity before the push is added. For PushAgainstDrag the first z
        // is -2 * 0.994 + 800 / 80 * 0.02 = -1.788. For HugeDrag the factor 1 - 80 * 0.02 = -0.6
        // is held at 0.
        expected = expected * std::max(0.0f, 1.0f - c.drag * kStep) + (push ? c.force / c.mass * kStep : glm::vec3(0));
        // The tolerance grows with the speed, as float rounding does.
        expectNear(w.velocity(b), expected, 1e-4f * (1.0f + glm::length(expected)), c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsBodyForce,
                         ::testing::Values(ForceCase{"Push", 2.0f, 0.0f, glm::vec3(10, 4, 0), true},
                                           ForceCase{"PushOnce", 2.0f, 0.0f, glm::vec3(10, 4, 0), false},
                                           ForceCase{"DragOnly", 1.0f, 0.5f, glm::vec3(0), false},
                                           ForceCase{"PushAgainstDrag", 80.0f, 0.3f, glm::vec3(0, 0, 800), true},
                                           // drag * dt above 1 stops the body, never reverses it
                                           ForceCase{"HugeDrag", 1.0f, 80.0f, glm::vec3(0), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBody, KinematicFollowsPosesAndSwitchesBothWays) {
    PhysicsWorld w;
    test::staticBox(w, at(0, -0.5f, 0), glm::vec3(20, 0.5f, 20));
    const BodyId b = test::body(w, at(0, 5, 0), true);
    test::attach(w, b, BoxShape{glm::vec3(0.5f)});
    for (int i = 0; i < 10; ++i) w.step(kStep);
    EXPECT_EQ(w.pose(b).position.y, 5.0f);  // kinematic: no gravity

    w.setKinematic(b, false);
    EXPECT_FALSE(w.isKinematic(b));
    // Ten steps of free fall drop the body by about 0.22, to 4.78, clearly below the 4.9 limit.
    for (int i = 0; i < 10; ++i) w.step(kStep);
    EXPECT_LT(w.pose(b).position.y, 4.9f);  // falls now

    // Turning kinematic must clear the falling speed at once, before any step, and the body then
    // has to hold its height exactly.
    w.setKinematic(b, true);
    EXPECT_EQ(w.velocity(b), glm::vec3(0));
    const float held = w.pose(b).position.y;
    for (int i = 0; i < 10; ++i) w.step(kStep);
    EXPECT_EQ(w.pose(b).position.y, held);

    w.setKinematic(b, false);
    // Four seconds are enough to land and come to rest. The floor's top is at 0 and the box's half
    // height is 0.5, so its centre settles near 0.5.
    for (int i = 0; i < 200; ++i) w.step(kStep);
    EXPECT_NEAR(w.pose(b).position.y, 0.5f, 0.05f);  // landed on the floor
}

// A carried body with nothing to collide with is kept out of Bullet's world; it must still
// move, report the velocity its moves imply, and take part again once it has a collider.
TEST(PhysicsBody, KinematicBodyWithoutCollidersActsAsOneWithThem) {
    // Two worlds get the same poses, one with a collider on the body and one without. The floor in
    // the bare world matters only at the end, when the body is dropped onto it.
    PhysicsWorld withCollider;
    PhysicsWorld bare;
    const BodyId a = test::body(withCollider, at(0, 5, 0), true);
    test::attach(withCollider, a, SphereShape{0.2f});
    const BodyId b = test::body(bare, at(0, 5, 0), true);
    test::staticBox(bare, at(0, -0.5f, 0), glm::vec3(20, 0.5f, 20));
    for (int i = 1; i <= 30; ++i) {
        // One step moves x by 0.1 and turns by 0.03 rad, which implies 5 units/s and 1.5 rad/s at
        // a step of 0.02 s. The comparisons below are exact, so both worlds must arrive at
        // identical values.
        const PhysicsPose pose = at(0.1f * i, 5.0f - 0.05f * i, 0, glm::angleAxis(0.03f * i, glm::vec3(0, 1, 0)));
        withCollider.setPose(a, pose);
        bare.setPose(b, pose);
        withCollider.step(kStep);
        bare.step(kStep);
        ASSERT_EQ(bare.velocity(b), withCollider.velocity(a)) << "step " << i;
        ASSERT_EQ(bare.angularVelocity(b), withCollider.angularVelocity(a)) << "step " << i;
        ASSERT_EQ(bare.pose(b).position, withCollider.pose(a).position);
    }
    // A move without a step leaves the velocity of the last step.
    bare.setPose(b, at(3, 3, 3));
    withCollider.setPose(a, at(3, 3, 3));
    EXPECT_EQ(bare.velocity(b), withCollider.velocity(a));
    // Given a collider and let go, it falls and lands on the floor.
    const ColliderId limb = test::attach(bare, b, SphereShape{0.5f});
    bare.setKinematic(b, false);
    for (int i = 0; i < 200; ++i) bare.step(kStep);
    EXPECT_NEAR(bare.pose(b).position.y, 0.5f, 0.05f);
    // Carried again with its collider off, it follows its poses once more.
    bare.setKinematic(b, true);
    bare.setColliderEnabled(limb, false);
    bare.setPose(b, at(1, 8, 1));
    bare.step(kStep);
    EXPECT_EQ(bare.pose(b).position, glm::vec3(1, 8, 1));
}

TEST(PhysicsBody, KinematicPushesDynamicBodies) {
    PhysicsWorld w;
    const BodyId pusher = test::body(w, at(-2, 0, 0), true);
    test::attach(w, pusher, BoxShape{glm::vec3(0.5f)});
    const BodyId ball = test::body(w, at(0, 0, 0), false, false);
    test::attach(w, ball, SphereShape{0.5f});
    for (int i = 0; i < 50; ++i) {
        // The pusher's centre goes from -2 to 0.5. Its front face meets the ball's near side when
        // that centre reaches -1, around step 20, so the remaining travel has to carry the ball
        // along.
        w.setPose(pusher, at(-2.0f + 0.05f * (i + 1), 0, 0));
        w.step(kStep);
    }
    EXPECT_GT(w.pose(ball).position.x, 0.5f);
}

// The game adds a RigidBody to an object that already has colliders.
TEST(PhysicsBody, AttachingABodyAtRunTimeMakesStaticCollidersMove) {
    PhysicsWorld w;
    const ColliderId box = test::staticBox(w, at(0, 10, 0), glm::vec3(0.5f));
    for (int i = 0; i < 5; ++i) w.step(kStep);
    // The body starts at the box's own position, so attaching the collider with a default local
    // pose leaves it where it was.
    const BodyId b = test::body(w, at(0, 10, 0));
    w.attachCollider(box, b, {});
    EXPECT_EQ(w.body(box), b);
    for (int i = 0; i < 10; ++i) w.step(kStep);
    EXPECT_LT(w.pose(b).position.y, 9.9f);
    // A ray now finds the collider through its body.
    const auto hit = w.rayCast(w.pose(b).position + glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_EQ(hit->body, b);

    // Destroying the body leaves the collider static where it was.
    const PhysicsPose last = w.pose(b);
    w.destroyBody(b);
    EXPECT_FALSE(w.contains(b));
    EXPECT_FALSE(w.body(box).valid());
    EXPECT_NEAR(w.colliderPose(box).position.y, last.position.y, 1e-5f);
    for (int i = 0; i < 5; ++i) w.step(kStep);
    const auto still = w.rayCast(last.position + glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 10);
    ASSERT_TRUE(still);
    // The ray comes from above and meets the top face, 0.5 over the centre.
    EXPECT_NEAR(still->point.y, last.position.y + 0.5f, 1e-3f);
}

struct FreezeCase {
    const char* name;
    bool frozen;
};

class PhysicsBodyFreeze : public ::testing::TestWithParam<FreezeCase> {};

// A box dropped corner-first onto a step, which would tip it over.
TEST_P(PhysicsBodyFreeze, FrozenRotationStaysFrozenInContacts) {
    const FreezeCase c = GetParam();
    PhysicsWorld w;
    test::staticBox(w, at(0, -0.5f, 0), glm::vec3(20, 0.5f, 20));
    test::staticBox(w, at(-1.2f, 0.5f, 0), glm::vec3(1.0f, 0.5f, 5));  // a ledge under one edge
    BodyDesc d;
    // Tilted by 0.3 rad about a diagonal axis, so a corner lands first. The ledge's top is at
    // height 1 and ends at x = -0.2, which leaves part of the box without support.
    d.pose = at(0, 2, 0, glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 0, 1))));
    d.freezeRotation = glm::bvec3(c.frozen);
    const BodyId b = w.createBody(d);
    test::attach(w, b, BoxShape{glm::vec3(0.5f)});
    // A spin is given as well, so the frozen case must suppress a velocity set directly, not just
    // the turn caused by contacts.
    w.setAngularVelocity(b, glm::vec3(0, 2, 0));
    for (int i = 0; i < 150; ++i) w.step(kStep);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // the sign is dropped because q and -q are the same rotation. Below 0.99 means turned by more
    // than about 0.28 rad.
    const float same = std::abs(glm::dot(w.pose(b).rotation, d.pose.rotation));
    if (c.frozen) {
        EXPECT_GT(same, 1.0f - 1e-6f);
        EXPECT_EQ(w.angularVelocity(b), glm::vec3(0));
    } else {
        EXPECT_LT(same, 0.99f);  // the fixture does tip a free box
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsBodyFreeze, ::testing::Values(FreezeCase{"Frozen", true}, FreezeCase{"Free", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBody, InterpolationBlendsTheLastStep) {
    PhysicsWorld w;
    const BodyId b = test::body(w, at(0, 0, 0), false, false);
    test::attach(w, b, SphereShape{0.5f});
    w.setVelocity(b, glm::vec3(10, 0, 0));
    w.setAngularVelocity(b, glm::vec3(0, 1, 0));
    w.step(kStep);
    w.step(kStep);
    // The two steps end at x = 0.2 and 0.4. Factor 0 gives the older pose, 1 the newer, and 0.5
    // the midpoint 0.3.
    EXPECT_NEAR(w.interpolatedPose(b, 0.0f).position.x, 0.2f, 1e-5f);
    EXPECT_NEAR(w.interpolatedPose(b, 0.5f).position.x, 0.3f, 1e-5f);
    EXPECT_NEAR(w.interpolatedPose(b, 1.0f).position.x, 0.4f, 1e-5f);
    EXPECT_NEAR(w.interpolatedPose(b, 7.0f).position.x, 0.4f, 1e-5f);  // clamped
    // The same blend for rotation: midway between 0.02 and 0.04 rad.
    const float half = glm::angle(w.interpolatedPose(b, 0.5f).rotation);
    EXPECT_NEAR(half, 0.03f, 1e-3f);
    // A teleport leaves nothing to blend.
    w.teleport(b, at(50, 0, 0));
    EXPECT_EQ(w.interpolatedPose(b, 0.0f).position, glm::vec3(50, 0, 0));
    EXPECT_EQ(w.pose(b).position, glm::vec3(50, 0, 0));
}

TEST(PhysicsBody, KinematicTeleportImpliesNoVelocity) {
    PhysicsWorld w;
    const BodyId b = test::body(w, at(0, 0, 0), true);
    test::attach(w, b, SphereShape{0.5f});
    // Unlike setPose, a teleport must not count as motion: 100 units in one 0.02 s step would
    // otherwise read as 5000 units/s and could be passed on to bodies it touches.
    w.teleport(b, at(100, 0, 0));
    w.step(kStep);
    EXPECT_EQ(w.velocity(b), glm::vec3(0));
    EXPECT_EQ(w.pose(b).position, glm::vec3(100, 0, 0));
}

TEST(PhysicsBody, StaleHandlesDoNothing) {
    PhysicsWorld w;
    const BodyId first = test::body(w, at(0, 0, 0));
    w.destroyBody(first);
    const BodyId second = test::body(w, at(5, 0, 0));
    // The new body takes over the freed slot, so the index alone cannot tell the two apart. The
    // handles must still differ, and the writes through the old one below must not reach the new
    // body.
    EXPECT_EQ(first.index, second.index);  // slot reused
    EXPECT_NE(first, second);
    w.setVelocity(first, glm::vec3(100));
    w.teleport(first, at(-5, 0, 0));
    EXPECT_EQ(w.velocity(second), glm::vec3(0));
    EXPECT_EQ(w.pose(second).position, glm::vec3(5, 0, 0));
    EXPECT_FALSE(w.contains(first));
}

}  // namespace
}  // namespace ws
