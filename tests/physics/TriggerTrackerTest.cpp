#include <gtest/gtest.h>

#include "engine/physics/TriggerTracker.h"

namespace ws {
namespace {

ColliderId id(std::uint32_t i) { return ColliderId{i, 1}; }

TEST(PhysicsTriggerTracker, ReportsChangesOnceAndKeepsTheFirstUserPointers) {
    TriggerTracker t;
    int a = 0, b = 0, later = 0;
    std::vector<TriggerEvent> events;
    // Duplicates (several contact points of one pair) count once.
    t.update({{id(1), id(2), &a, &b}, {id(1), id(2), &a, &b}}, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Enter);
    events.clear();
    t.update({{id(1), id(2), &a, &later}}, events);
    EXPECT_TRUE(events.empty());
    t.update({}, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Exit);
    EXPECT_EQ(events[0].otherUser, &b);
}

TEST(PhysicsTriggerTracker, EndingACollidersTouchesLeavesTheOthers) {
    TriggerTracker t;
    std::vector<TriggerEvent> events;
    t.update({{id(1), id(2)}, {id(1), id(3)}, {id(4), id(3)}}, events);
    events.clear();
    t.endTouches(id(3), events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].trigger, id(1));
    EXPECT_EQ(events[1].trigger, id(4));
    EXPECT_TRUE(t.touching(id(2), id(1)));
    EXPECT_EQ(t.touchCount(), 1u);
    // The ended pairs do not come back as exits at the next step, only as enters if
    // they touch again.
    events.clear();
    t.update({{id(1), id(2)}, {id(1), id(3)}}, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Enter);
    EXPECT_EQ(events[0].other, id(3));
}

}  // namespace
}  // namespace ws
