#include <map>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestWorld.h"

namespace ws {
namespace {

using test::at;
using test::kStep;

struct StepEvents {
    int step;
    TriggerEvent event;
};

// Steps `steps` times, calling move(i) before each step, and records every event with
// the step it came out of.
template <class Move>
std::vector<StepEvents> run(PhysicsWorld& w, int steps, Move move) {
    std::vector<StepEvents> out;
    for (int i = 0; i < steps; ++i) {
        move(i);
        w.step(kStep);
        for (const TriggerEvent& e : w.takeTriggerEvents()) out.push_back({i, e});
    }
    return out;
}

// A kinematic box moved along x every step, as a tween would, through a static trigger.
TEST(PhysicsTrigger, KinematicBodyMovedEachStepEntersAndExitsOnce) {
    PhysicsWorld w;
    int ringTag = 1;
    ColliderDesc ring;
    ring.shape = BoxShape{glm::vec3(0.5f, 2.0f, 2.0f)};
    ring.isTrigger = true;
    ring.user = &ringTag;
    const ColliderId trigger = w.createCollider(ring);
    const BodyId mover = test::body(w, at(-5, 0, 0), true);
    const ColliderId box = test::attach(w, mover, BoxShape{glm::vec3(0.5f)});

    // 0.1 m per step from x = -5: touching while |x| < 1, i.e. steps 41..59.
    const auto events = run(w, 100, [&](int i) { w.setPose(mover, at(-5.0f + 0.1f * (i + 1), 0, 0)); });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event.phase, TriggerPhase::Enter);
    EXPECT_EQ(events[0].event.trigger, trigger);
    EXPECT_EQ(events[0].event.other, box);
    EXPECT_EQ(events[0].event.triggerUser, &ringTag);
    EXPECT_EQ(events[1].event.phase, TriggerPhase::Exit);
    EXPECT_NEAR(-5.0f + 0.1f * (events[0].step + 1), -1.0f, 0.11f);
    EXPECT_NEAR(-5.0f + 0.1f * (events[1].step + 1), 1.0f, 0.11f);
    // Bullet derives the kinematic velocity from the moves.
    EXPECT_NEAR(w.velocity(mover).x, 0.1f / kStep, 1e-2f);
}

// The player's trigger volumes (triggers on a body) and its solid capsule passing
// static ring triggers: each pair enters and exits exactly once.
TEST(PhysicsTrigger, BodyPartsMeetStaticTriggersExactlyOnceEach) {
    PhysicsWorld w;
    std::vector<ColliderId> rings;
    for (int i = 0; i < 3; ++i) {
        rings.push_back(test::staticBox(w, at(10.0f * (i + 1), 0, 0), glm::vec3(0.5f, 3, 3), 0, true));
    }
    const BodyId player = test::body(w, at(0, 0, 0), false, false);
    const ColliderId capsule = test::attach(w, player, CapsuleShape{0.5f, 2.0f});
    const ColliderId volume = test::attach(w, player, SphereShape{0.7f}, at(0, 0, 0.2f), true);

    const auto events = run(w, 150, [&](int) { w.setVelocity(player, glm::vec3(20, 0, 0)); });
    std::map<std::pair<std::size_t, ColliderId>, std::vector<TriggerPhase>> seen;
    for (const StepEvents& s : events) {
        // The rings were created first, so in the trigger-trigger pairs they are the lower id.
        const auto ring = std::find(rings.begin(), rings.end(), s.event.trigger);
        ASSERT_NE(ring, rings.end());
        ASSERT_TRUE(s.event.other == capsule || s.event.other == volume);
        seen[{static_cast<std::size_t>(ring - rings.begin()), s.event.other}].push_back(s.event.phase);
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [pair, phases] : seen) {
        EXPECT_EQ(phases, (std::vector<TriggerPhase>{TriggerPhase::Enter, TriggerPhase::Exit}))
            << "ring " << pair.first;
    }
}

// Bounding boxes overlap long before the shapes do: the corner of a box near a sphere.
TEST(PhysicsTrigger, UsesExactShapesNotBoundingBoxes) {
    PhysicsWorld w;
    test::staticBox(w, at(0, 0, 0), glm::vec3(0.1f), 0, true);  // unrelated, far from the sphere
    ColliderDesc sphere;
    sphere.shape = SphereShape{1.0f};
    sphere.pose = at(0, 10, 0);
    sphere.isTrigger = true;
    w.createCollider(sphere);
    const BodyId mover = test::body(w, at(1.3f, 11.3f, 0), true);
    test::attach(w, mover, BoxShape{glm::vec3(0.5f)});
    // Nearest box corner at distance 0.8 * sqrt(2) = 1.13 from the centre: boxes overlap,
    // shapes do not.
    for (int i = 0; i < 5; ++i) w.step(kStep);
    EXPECT_TRUE(w.takeTriggerEvents().empty());
    w.setPose(mover, at(1.0f, 11.0f, 0));  // corner now at 0.71
    w.step(kStep);
    const auto events = w.takeTriggerEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Enter);
}

TEST(PhysicsTrigger, TriggersNeverActAsWalls) {
    PhysicsWorld w;
    test::staticBox(w, at(0, 5, 0), glm::vec3(5, 0.5f, 5), 0, true);
    test::staticBox(w, at(0, -0.5f, 0), glm::vec3(5, 0.5f, 5));
    const BodyId ball = test::body(w, at(0, 8, 0));
    test::attach(w, ball, SphereShape{0.5f});
    int enters = 0;
    for (int i = 0; i < 40; ++i) {
        w.step(kStep);
        enters += test::countEvents(w.takeTriggerEvents(), TriggerPhase::Enter);
        // Free fall, untouched by the trigger it falls through.
        EXPECT_NEAR(w.velocity(ball).y, -9.81f * kStep * (i + 1), 1e-3f) << "step " << i;
    }
    EXPECT_EQ(enters, 1);
    for (int i = 0; i < 200; ++i) w.step(kStep);
    EXPECT_NEAR(w.pose(ball).position.y, 0.5f, 0.05f);  // on the solid floor
}

struct EndCase {
    const char* name;
    bool destroy;
    bool endTrigger;  // end the trigger itself, else the other collider
};

class PhysicsTriggerEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(PhysicsTriggerEnd, DisablingOrRemovingEndsTheTouchWithOneExit) {
    const EndCase c = GetParam();
    PhysicsWorld w;
    int otherTag = 7;
    const ColliderId trigger = test::staticBox(w, at(0, 0, 0), glm::vec3(2), 0, true);
    const BodyId b = test::body(w, at(0, 0, 0), true);
    ColliderDesc d;
    d.shape = SphereShape{0.5f};
    d.body = b;
    d.user = &otherTag;
    const ColliderId other = w.createCollider(d);
    w.step(kStep);
    ASSERT_EQ(test::countEvents(w.takeTriggerEvents(), TriggerPhase::Enter), 1);

    const ColliderId ended = c.endTrigger ? trigger : other;
    if (c.destroy) w.destroyCollider(ended);
    else w.setColliderEnabled(ended, false);
    const auto exits = w.takeTriggerEvents();  // delivered at once, before any step
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].phase, TriggerPhase::Exit);
    EXPECT_EQ(exits[0].trigger, trigger);
    EXPECT_EQ(exits[0].other, other);
    EXPECT_EQ(exits[0].otherUser, &otherTag);
    for (int i = 0; i < 5; ++i) w.step(kStep);
    EXPECT_TRUE(w.takeTriggerEvents().empty());

    if (!c.destroy) {
        w.setColliderEnabled(ended, true);
        w.step(kStep);
        const auto again = w.takeTriggerEvents();
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].phase, TriggerPhase::Enter);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsTriggerEnd,
                         ::testing::Values(EndCase{"DisableTrigger", false, true}, EndCase{"DisableOther", false, false},
                                           EndCase{"DestroyTrigger", true, true}, EndCase{"DestroyOther", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body's triggers share one object in the broadphase; each must still touch, move,
// stop and keep its layer on its own, and a change to one leaves the others' touches be.
TEST(PhysicsTrigger, ABodysTriggersEachKeepTheirOwnTouches) {
    PhysicsWorld w;
    w.ignoreLayerCollision(3, 4);
    const ColliderId wall = test::staticBox(w, at(2, 0, 0), glm::vec3(0.5f, 3, 3), 4);
    const BodyId b = test::body(w, at(0, 0, 0), true);
    const ColliderId right = test::attach(w, b, SphereShape{0.4f}, at(2, 0, 0), true, 5);
    const ColliderId left = test::attach(w, b, SphereShape{0.4f}, at(-2, 0, 0), true, 5);
    const ColliderId blind = test::attach(w, b, SphereShape{0.4f}, at(2, 1, 0), true, 3);  // ignores the wall's layer
    const ColliderId centre = test::attach(w, b, BoxShape{glm::vec3(0.3f)}, at(0, 0, 0), true, 5);
    auto touches = [&]() {
        std::map<ColliderId, int> net;
        for (const TriggerEvent& e : w.takeTriggerEvents()) {
            EXPECT_EQ(e.other, wall);
            net[e.trigger] += e.phase == TriggerPhase::Enter ? 1 : -1;
        }
        return net;
    };
    w.step(kStep);
    EXPECT_EQ(touches(), (std::map<ColliderId, int>{{right, 1}}));

    // The left one moved onto the wall enters; the right one keeps its touch.
    w.setColliderPose(left, at(1.8f, -1, 0));
    w.step(kStep);
    EXPECT_EQ(touches(), (std::map<ColliderId, int>{{left, 1}}));
    // The right one turned off leaves; the left one stays.
    w.setColliderEnabled(right, false);
    w.step(kStep);
    EXPECT_EQ(touches(), (std::map<ColliderId, int>{{right, -1}}));
    // Another trigger put onto the body, and one moved away: only their own events.
    const ColliderId late = test::attach(w, b, SphereShape{0.4f}, at(2, -2, 0), true, 5);
    w.setColliderPose(centre, at(0, 0, 5));
    w.step(kStep);
    EXPECT_EQ(touches(), (std::map<ColliderId, int>{{late, 1}}));
    // The body carried away: every touch ends once.
    w.setPose(b, at(0, 0, 20));
    w.step(kStep);
    EXPECT_EQ(touches(), (std::map<ColliderId, int>{{left, -1}, {late, -1}}));
    w.destroyCollider(blind);
    w.setPose(b, at(0, 0, 0));
    w.step(kStep);
    EXPECT_EQ(touches(), (std::map<ColliderId, int>{{left, 1}, {late, 1}}));
}

TEST(PhysicsTrigger, DisabledColliderPassingThroughGetsNoEvents) {
    PhysicsWorld w;
    test::staticBox(w, at(5, 0, 0), glm::vec3(0.5f, 3, 3), 0, true);
    const BodyId b = test::body(w, at(0, 0, 0), false, false);
    const ColliderId volume = test::attach(w, b, SphereShape{0.5f}, {}, true);
    w.setColliderEnabled(volume, false);
    const auto events = run(w, 50, [&](int) { w.setVelocity(b, glm::vec3(20, 0, 0)); });
    EXPECT_TRUE(events.empty());
    EXPECT_GT(w.pose(b).position.x, 10.0f);
}

TEST(PhysicsTrigger, IgnoredLayerPairNeitherTriggersNorRestarts) {
    PhysicsWorld w;
    test::staticBox(w, at(0, 0, 0), glm::vec3(2), 5, true);
    const BodyId b = test::body(w, at(0, 0, 0), true);
    test::attach(w, b, SphereShape{0.5f}, {}, false, 6);
    w.ignoreLayerCollision(5, 6);
    for (int i = 0; i < 3; ++i) w.step(kStep);
    EXPECT_TRUE(w.takeTriggerEvents().empty());
    // Allowing the pair again starts the touch; ignoring it ends it.
    w.ignoreLayerCollision(5, 6, false);
    w.step(kStep);
    EXPECT_EQ(test::countEvents(w.takeTriggerEvents(), TriggerPhase::Enter), 1);
    w.ignoreLayerCollision(5, 6, true);
    w.step(kStep);
    EXPECT_EQ(test::countEvents(w.takeTriggerEvents(), TriggerPhase::Exit), 1);
}

TEST(PhysicsTrigger, StaticCollidersNeverTouchEachOther) {
    PhysicsWorld w;
    test::staticBox(w, at(0, 0, 0), glm::vec3(2), 0, true);
    test::staticBox(w, at(1, 0, 0), glm::vec3(1));
    test::staticBox(w, at(-1, 0, 0), glm::vec3(1), 0, true);
    for (int i = 0; i < 3; ++i) w.step(kStep);
    EXPECT_TRUE(w.takeTriggerEvents().empty());
}

TEST(PhysicsTrigger, MovedStaticTriggerMeetsABody) {
    PhysicsWorld w;
    const ColliderId ring = test::staticBox(w, at(0, 0, 0), glm::vec3(1), 0, true);
    const BodyId b = test::body(w, at(10, 0, 0), true);
    test::attach(w, b, SphereShape{0.5f});
    w.step(kStep);
    EXPECT_TRUE(w.takeTriggerEvents().empty());
    w.setColliderPose(ring, at(10, 0.5f, 0));
    w.step(kStep);
    EXPECT_EQ(test::countEvents(w.takeTriggerEvents(), TriggerPhase::Enter), 1);
    w.setColliderPose(ring, at(0, 0, 0));
    w.step(kStep);
    EXPECT_EQ(test::countEvents(w.takeTriggerEvents(), TriggerPhase::Exit), 1);
}

TEST(PhysicsTrigger, EventsComeInAFixedOrder) {
    auto scenario = [] {
        PhysicsWorld w;
        for (int i = 0; i < 6; ++i) test::staticBox(w, at(0, 0, 3.0f * i), glm::vec3(1), 0, true);
        const BodyId b = test::body(w, at(-5, 0, 0), false, false);
        test::attach(w, b, BoxShape{glm::vec3(0.5f, 0.5f, 9.0f)}, at(0, 0, 7.5f));
        test::attach(w, b, SphereShape{0.6f}, at(0, 0, 3), true);
        test::attach(w, b, SphereShape{0.6f}, at(0, 0, 12), true);
        std::vector<std::tuple<int, int, std::uint32_t, std::uint32_t>> log;
        for (int i = 0; i < 60; ++i) {
            w.setVelocity(b, glm::vec3(10, 0, 0));
            w.step(kStep);
            for (const TriggerEvent& e : w.takeTriggerEvents()) {
                log.emplace_back(i, static_cast<int>(e.phase), e.trigger.index, e.other.index);
            }
        }
        return log;
    };
    const auto first = scenario();
    EXPECT_EQ(first.size(), 2u * (6 + 2));
    EXPECT_EQ(first, scenario());
    // Within a step: exits before enters, each sorted by ids.
    for (std::size_t i = 1; i < first.size(); ++i) {
        if (std::get<0>(first[i]) != std::get<0>(first[i - 1])) continue;
        EXPECT_LE(std::make_tuple(-std::get<1>(first[i - 1]), std::get<2>(first[i - 1]), std::get<3>(first[i - 1])),
                  std::make_tuple(-std::get<1>(first[i]), std::get<2>(first[i]), std::get<3>(first[i])));
    }
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// Resizing a collider keeps its touches that still hold; ones that stop end with an exit.
TEST(PhysicsTrigger, ReshapingKeepsTouchesThatStillHold) {
    PhysicsWorld w;
    const ColliderId zone = test::staticBox(w, test::at(0, 0, 0), glm::vec3(1), 0, true);
    const BodyId b = test::body(w, test::at(1.2f, 0, 0), true);
    const ColliderId ball = test::attach(w, b, SphereShape{0.5f});
    w.step(test::kStep);
    ASSERT_EQ(test::countEvents(w.takeTriggerEvents(), TriggerPhase::Enter), 1);

    EXPECT_TRUE(w.setColliderShape(zone, BoxShape{glm::vec3(1.5f)}));
    EXPECT_TRUE(w.setColliderShape(ball, SphereShape{0.6f}));
    w.step(test::kStep);
    EXPECT_TRUE(w.takeTriggerEvents().empty());

    EXPECT_TRUE(w.setColliderShape(ball, SphereShape{0.1f}));  // a child of the body's compound
    EXPECT_TRUE(w.setColliderShape(zone, BoxShape{glm::vec3(1.0f)}));
    w.step(test::kStep);
    EXPECT_EQ(test::countEvents(w.takeTriggerEvents(), TriggerPhase::Exit), 1);

    LogCapture log;
    EXPECT_FALSE(w.setColliderShape(zone, SphereShape{-1.0f}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "sphere radius"));
}

TEST(PhysicsTrigger, ATriggerTurnedSolidStopsTriggering) {
    PhysicsWorld w;
    const ColliderId zone = test::staticBox(w, test::at(0, 0, 0), glm::vec3(1), 0, true);
    const BodyId b = test::body(w, test::at(0, 5, 0));
    test::attach(w, b, SphereShape{0.5f});
    for (int i = 0; i < 80; ++i) w.step(test::kStep);
    EXPECT_LT(w.pose(b).position.y, -2.0f);  // fell through the trigger
    EXPECT_EQ(test::countEvents(w.takeTriggerEvents(), TriggerPhase::Enter), 1);
    w.setColliderTrigger(zone, false);
    w.teleport(b, test::at(0, 3, 0));
    w.setVelocity(b, glm::vec3(0));
    for (int i = 0; i < 100; ++i) w.step(test::kStep);
    EXPECT_NEAR(w.pose(b).position.y, 1.5f, 0.05f);  // now it rests on top
    EXPECT_EQ(test::countEvents(w.takeTriggerEvents(), TriggerPhase::Enter), 0);
}

}  // namespace
}  // namespace ws
