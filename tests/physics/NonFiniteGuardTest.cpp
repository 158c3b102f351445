/*
 * Feeds NaN, infinite and enormous numbers to a PhysicsWorld and checks that it refuses them, logs
 * an error and keeps simulating. One test runs a table of setter calls, each against a fresh world
 * with a box above a floor, then reads the log and the box's pose after the steps. The other
 * offers bad values at creation, where a refused shape shows as an id the world does not contain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace ws {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNan = std::nanf("");

bool finitePose(const PhysicsPose& p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z) &&
           std::isfinite(p.rotation.w) && std::isfinite(p.rotation.x);
}

// A dynamic box resting on a static floor, then one bad value through one setter: the call
// is refused with a log line, the world steps on, and every pose stays finite.
TEST(PhysicsGuard, NoSetterLetsANonFiniteOrHugeValueReachTheWorld) {
    // `what` must match the words the world logs after "physics: ignoring ", since the check below
    // searches for the two joined.
    struct Case {
        const char* what;
        std::function<void(PhysicsWorld&, BodyId, ColliderId)> call;
    };
    // Finite values can be refused too: 1e30 passes isfinite, so magnitude has to be limited as
    // well, and the rotation {0, 0, 0, 0} has no length to normalise by.
    const Case cases[] = {
        {"a body pose", [](PhysicsWorld& w, BodyId b, ColliderId) { w.teleport(b, {.position = {0, 1e30f, 0}}); }},
        {"a body pose", [](PhysicsWorld& w, BodyId b, ColliderId) { w.setPose(b, {.position = {kNan, 0, 0}}); }},
        {"a body pose", [](PhysicsWorld& w, BodyId b, ColliderId) { w.teleport(b, {{0, 2, 0}, {0, 0, 0, 0}}); }},
        {"a velocity", [](PhysicsWorld& w, BodyId b, ColliderId) { w.setVelocity(b, {0, kInf, 0}); }},
        {"a velocity", [](PhysicsWorld& w, BodyId b, ColliderId) { w.setVelocity(b, {1e30f, 0, 0}); }},
        {"an angular velocity", [](PhysicsWorld& w, BodyId b, ColliderId) { w.setAngularVelocity(b, {kNan, 0, 0}); }},
        {"a force", [](PhysicsWorld& w, BodyId b, ColliderId) { w.addForce(b, {0, -kInf, 0}); }},
        {"a mass", [](PhysicsWorld& w, BodyId b, ColliderId) { w.setMass(b, kNan); }},
        {"a drag", [](PhysicsWorld& w, BodyId b, ColliderId) { w.setDrag(b, kInf); }},
        {"a collider pose", [](PhysicsWorld& w, BodyId, ColliderId c) { w.setColliderPose(c, {.position = {0, 0, 1e30f}}); }},
        {"a gravity", [](PhysicsWorld& w, BodyId, ColliderId) { w.setGravity({0, kNan, 0}); }},
        {"a swept-sphere setting", [](PhysicsWorld& w, BodyId b, ColliderId) { w.setContinuousCollision(b, kNan, kInf); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld world;
        // Centre at -0.5 with a half height of 0.5 puts the floor's top at y = 0, so the box comes
        // to rest with its centre at 0.5.
        const ColliderId floor = world.createCollider({.shape = BoxShape{{50, 0.5f, 50}}, .pose = {.position = {0, -0.5f, 0}}});
        const BodyId box = world.createBody({.pose = {.position = {0, 2, 0}}});
        world.createCollider({.shape = BoxShape{}, .body = box});
        // Starts after the setup, so the line looked for can only come from the call or the steps
        // after it.
        LogCapture log;
        c.call(world, box, floor);
        for (int i = 0; i < 100; ++i) world.step(0.02f);
        EXPECT_TRUE(log.contains(LogLevel::Error, std::string("physics: ignoring ") + c.what));
        EXPECT_TRUE(finitePose(world.pose(box)));
        EXPECT_NEAR(world.pose(box).position.y, 0.5f, 0.05f);  // still resting where it fell
    }
}

TEST(PhysicsGuard, HugeOrNonFiniteShapesAreRefused) {
    PhysicsWorld world;
    LogCapture log;
    // 1e15 and 1e9 are finite, so these two are refused for size alone.
    EXPECT_FALSE(world.contains(world.createCollider({.shape = BoxShape{{1e15f, 1, 1}}})));
    EXPECT_FALSE(world.contains(world.createCollider({.shape = SphereShape{kNan}})));
    EXPECT_FALSE(world.contains(world.createCollider({.shape = CapsuleShape{1, 1e9f}})));
    EXPECT_EQ(world.colliderCount(), 0u);
    // A body created at infinity starts at the origin instead.
    const BodyId b = world.createBody({.pose = {.position = {kInf, 0, 0}}});
    EXPECT_TRUE(finitePose(world.pose(b)));
    EXPECT_TRUE(log.contains(LogLevel::Error, "physics: ignoring a body pose"));
}

}  // namespace
}  // namespace ws
