// The parachute on the course: the space bar opens and closes it, and under
// the canopy the player descends at a fixed speed along the direction probe.
#include <glm/geometric.hpp>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/player/wing.h"
#include "tests/flight/FlightCourse.h"

namespace ws::test {
namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

Vec3 setVelocity(const StepSample& s) { return s.velocity + Vec3(0, kGravity * kStep, 0); }

TEST_F(FlightCourse, TheSpaceBarOpensTheCanopyForASlowDescentAndClosesItAgain) {
    start(R"({"t": 9, "key": "Space", "down": true}
{"t": 9.05, "key": "Space", "down": false}
{"t": 14, "key": "Space", "down": true}
{"t": 14.05, "key": "Space", "down": false}
)");
    runUntil(9.1);
    const size_t open = findStep(0, [](const StepSample& s) { return s.started && s.flycount == 0; });
    ASSERT_LT(open, steps().size());
    wing& w = player();
    EXPECT_EQ(w._camobj.get(), w._parachutecampos.get());
    for (const auto& entry : w._wingobjs) EXPECT_FALSE(entry->activeSelf());
    EXPECT_EQ(animator().stateName(), "Parachute");
    const Transform& canopy = w._Parachuteobj->transform();
    // The tweens run from the frame that asked for them: the first is done a frame early.
    runUntil(steps()[open].time + 0.15 - 1.0 / 60);
    EXPECT_LT(glm::distance(canopy.localScale(), Vec3(0.2f, 0.8f, 0.2f)), 0.02f);  // narrow and tall first
    runUntil(steps()[open].time + 0.35);
    EXPECT_EQ(canopy.localScale(), Vec3(1.0f));

    runUntil(13.9);
    // From the step after the opening: 800 x 0.02 along the probe, still at the 15 degree dive angle.
    for (size_t i = open + 1; i < steps().size(); ++i) {
        const StepSample& s = steps()[i];
        const Vec3 v = setVelocity(s);
        ASSERT_EQ(s.flycount, 0);
        ASSERT_NEAR(glm::length(v), 16, 1e-3f) << i;
        ASSERT_NEAR(v.y, -16 * std::sin(15 * kDeg), 1e-3f) << i;
        ASSERT_FLOAT_EQ(s.val, 15);
        ASSERT_FLOAT_EQ(s.assignspeed, 2500);
    }

    runUntil(14.2);
    const size_t close = findStep(open, [](const StepSample& s) { return s.flycount == 1; });
    ASSERT_LT(close, steps().size());
    EXPECT_EQ(canopy.localScale(), Vec3(0.0f));
    EXPECT_EQ(w._camobj.get(), w._camobjnormalobj.get());
    EXPECT_TRUE(w._wingobjs[6]->activeSelf());
    EXPECT_TRUE(w._wingobjs[7]->activeSelf());
    EXPECT_NEAR(glm::length(setVelocity(steps()[close + 1])), 2500 * kStep, 1e-3f);
    EXPECT_TRUE(animator().getBool("Fly"));
}

struct CanopySteer {
    const char* axis;
    float value;
    Vec3 limit;  // Addrot once held long enough
};

class FlightCanopySteering : public FlightCourse, public ::testing::WithParamInterface<CanopySteer> {};

TEST_P(FlightCanopySteering, HoldsTheAccumulatorsWithinTheCanopyLimits) {
    const CanopySteer c = GetParam();
    start(std::string(R"({"t": 9, "key": "Space", "down": true}
{"t": 9.05, "key": "Space", "down": false}
{"t": 9.2, "axis": ")") + c.axis + R"(", "value": )" + std::to_string(c.value) + "}\n");
    runUntil(13);
    EXPECT_EQ(player().Flycount, 0);
    EXPECT_EQ(player().Addrot, c.limit);
    // No lean poses under the canopy, and the descent keeps its speed.
    EXPECT_EQ(animator().stateName(), "Parachute");
    EXPECT_NEAR(glm::length(setVelocity(steps().back())), 16, 1e-3f);
    // The side steering rolls the body; the vertical one pitches and turns it twice as far.
    const Vec3 e = player().transform().eulerAngles();
    auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };
    if (c.limit.y != 0) {
        EXPECT_GT(signedAngle(e.z) * c.limit.y, 0) << e.z;
    }
    if (c.limit.x != 0) {
        EXPECT_GT(signedAngle(e.x) * c.limit.x, 0) << e.x;
        EXPECT_GT(signedAngle(e.y) * c.limit.x, 0) << e.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, FlightCanopySteering,
                         ::testing::Values(CanopySteer{"Horizontal", 1, Vec3(0, 15, 0)},
                                           CanopySteer{"Horizontal", -1, Vec3(0, -15, 0)},
                                           CanopySteer{"Vertical", 1, Vec3(30, 0, 0)},
                                           CanopySteer{"Vertical", -1, Vec3(-25, 0, 0)}));

}  // namespace
}  // namespace ws::test
