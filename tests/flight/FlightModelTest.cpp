// The flight step on the course: the stick-at-rest glide, steering against the
// heading limits, the dive-angle ramp and the lean poses.
#include <glm/geometric.hpp>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Terrain.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"
#include "tests/flight/FlightCourse.h"

namespace ws::test {
namespace {

// Radians per degree, for std::sin.
constexpr float kDeg = 3.14159265f / 180.0f;

// The velocity the flight step set in this step: the world step then added gravity.
Vec3 setVelocity(const StepSample& s) { return s.velocity + Vec3(0, kGravity * kStep, 0); }

// Null gives false, so a contact whose name is not found under "Course" fails the caller's check.
bool isCourseVolume(Object* o) {
    return o && (o->compareTag("Checkpoint") || o->compareTag("Stunts") || o->compareTag("Savepoint") ||
                 o->compareTag("Finishpoint"));
}

TEST_F(FlightCourse, StickAtRestGlidesFortySecondsClearOfEverythingThenLandsOnTheMeadow) {
    start();
    const double launch = runToLaunch();
    runFor(1);
    // Drops what was logged around the launch, so the contact check below sees only the glide.
    log.clear();
    Terrain& terrain = *find("Terrain").getComponent<Terrain>();
    // Larger than any real clearance, so the first frame replaces it.
    float lowest = 1e9f;
    while (now() < launch + 41) {
        frame();
        const Vec3 p = playerPosition();
        lowest = std::min(lowest, p.y - terrain.heightAt(p));
        ASSERT_FALSE(player().Isground) << "at " << now() - launch << " s";
    }
    EXPECT_GT(lowest, 50.0f);
    // Only the course's own volumes were touched on the way.
    for (const LogLine& l : log.lines()) {
        // rfind with position 0 matches only at the start of the text, which makes this a prefix
        // test.
        if (l.text.rfind("Col ", 0) != 0) continue;
        // substr(4) cuts off "Col ", so "Col Ground" would be looked up as "Course/Ground" and
        // fail.
        EXPECT_TRUE(isCourseVolume(engine->findObject("Course/" + l.text.substr(4)))) << l.text;
    }
    // A straight glide at the cruise speed along the 15 degree dive angle.
    for (size_t i = stepAt(launch + 1); i < stepAt(launch + 41); ++i) {
        const StepSample& s = steps()[i];
        ASSERT_FLOAT_EQ(s.assignspeed, 2500) << i;
        ASSERT_FLOAT_EQ(s.val, 15);
        ASSERT_FLOAT_EQ(s.addrot.y, 0);
        ASSERT_FLOAT_EQ(s.camdown, 2.5f);
        const Vec3 v = setVelocity(s);
        // The speed value is scaled by the step length: 2500 * 0.02 = 50 units per second.
        ASSERT_NEAR(glm::length(v), 2500 * kStep, 1e-3f);
        // The vertical share of the velocity is the sine of the dive angle, here -0.259 for 15
        // degrees.
        ASSERT_NEAR(v.y / glm::length(v), -std::sin(15 * kDeg), 1e-4f);
        ASSERT_NEAR(s.position.x, 0, 1e-3f);
    }
    EXPECT_TRUE(animator().getBool("Fly"));
    EXPECT_TRUE(runWhileNot([&] { return player().Isground; }, 20));
    // The landing comes after the contact loop above, so this line is not held against the
    // course's own volumes.
    EXPECT_TRUE(logged("Col Ground"));
}

TEST_F(FlightCourse, SteeringIsClampedToEightyDegreesAndTurnsBackAtOnce) {
    start(R"({"t": 7, "axis": "Horizontal", "value": 1}
{"t": 11, "axis": "Horizontal", "value": -1}
{"t": 19, "axis": "Horizontal", "value": 0}
)");
    runUntil(10.9);
    const size_t first = findStep(0, [](const StepSample& s) { return s.horizontal != 0; });
    ASSERT_LT(first, steps().size());
    // 25 degrees per second of stick, added every step until the limit.
    for (size_t i = first; i < first + 160; ++i)
        ASSERT_FLOAT_EQ(steps()[i].addrot.y, 0.5f * static_cast<float>(i - first + 1)) << i;
    // 25 degrees per second over 0.02 s is 0.5 per step, so the 160th step, at first + 159,
    // reaches 80. This one shows that the next step adds nothing.
    EXPECT_FLOAT_EQ(steps()[first + 160].addrot.y, 80);
    EXPECT_FLOAT_EQ(steps().back().addrot.y, 80);
    EXPECT_TRUE(animator().getBool("Rightlean"));
    EXPECT_EQ(player()._wingobjs[1]->transform().localScale(), Vec3(1, 0.7f, 0.7f));
    const float heading = player().transform().eulerAngles().y;
    // The lower bound leaves the model's own heading room to trail the steering value by up to ten
    // degrees.
    EXPECT_GT(heading, 70);
    EXPECT_LE(heading, 80.01f);
    EXPECT_GT(playerPosition().x, 50);  // turning right flies toward +x

    // Marks where the right turn ends, so the search below starts among the steps after it.
    const size_t held = steps().size();
    runUntil(18.9);
    const size_t back = findStep(held, [](const StepSample& s) { return s.horizontal < 0; });
    ASSERT_LT(back, steps().size());
    // 80 - 0.5 on the very first step back. Had the value gone on growing while the stick was
    // held, it would still read 80 here.
    EXPECT_FLOAT_EQ(steps()[back].addrot.y, 79.5f);  // no wind-up beyond the limit
    // Going from 80 to -80 takes 320 steps, or 6.4 s, so a stick turned at 11 s gets there well
    // before 18.9 s.
    EXPECT_FLOAT_EQ(steps().back().addrot.y, -80);
    EXPECT_TRUE(animator().getBool("Leftlean"));
    // Euler angles read back in 0 to 360, so -80 appears as 280.
    EXPECT_NEAR(player().transform().eulerAngles().y, 280, 10);
    runFor(0.5);
    EXPECT_TRUE(animator().getBool("Fly"));
    // The stick was released at 19 s: the lean ends, but the heading stays where steering left it.
    EXPECT_FLOAT_EQ(player().Addrot.y, -80);
}

TEST_F(FlightCourse, ThePadOnTheHudSteersWithTheKnobUnderTheFinger) {
    // The pad's centre is at canvas (280, 260): screen (186.7, 173.3) on the 1280x720 run.
    start(R"({"t": 7, "pointer": "press", "x": 300, "y": 173}
{"t": 7.1, "pointer": "drag", "x": 300, "y": 173}
{"t": 9, "pointer": "release", "x": 300, "y": 173}
)");
    runUntil(8);
    Virtualjoystick& pad = *find("Canvas/Controls/Joystick").getComponent<Virtualjoystick>();
    // The finger is 113.3 pixels right of the centre, which is 170 canvas units at 1.5 units per
    // pixel, and 170 / 180 = 0.9444.
    EXPECT_NEAR(pad.Horizontal(), 0.9444f, 1e-3f);
    // A third of a pixel below the centre: -0.333 * 1.5 / 180 = -0.0028.
    EXPECT_NEAR(pad.Vertical(), -0.0028f, 1e-3f);
    // The player's value is already the turn for one step: 0.9444 * 25 * 0.02 = 0.47 degrees.
    EXPECT_NEAR(player()._Horizontal, 0.9444f * 25 * kStep, 1e-3f);
    EXPECT_TRUE(animator().getBool("Rightlean"));
    // 0.9444 * 180 is again the finger's 170 canvas units, so the knob sits under it.
    EXPECT_NEAR(find("Canvas/Controls/Joystick/Knob").transform().localPosition().x, 0.9444f * 180, 0.5f);
    runUntil(9.1);
    EXPECT_FLOAT_EQ(pad.Horizontal(), 0);
    EXPECT_EQ(find("Canvas/Controls/Joystick/Knob").transform().localPosition(), Vec3(0.0f));
    EXPECT_TRUE(animator().getBool("Fly"));
    // Two seconds at about 23.6 degrees per second give some 47 degrees, so 20 is a loose lower
    // bound.
    EXPECT_GT(player().Addrot.y, 20);
}

TEST_F(FlightCourse, DivingRampsTheDiveAngleToNinetyAndReleasingBringsItBackToTwentyFive) {
    start(R"({"t": 7, "axis": "Vertical", "value": 1}
{"t": 11, "axis": "Vertical", "value": 0}
)");
    runUntil(10.9);
    const size_t dive = findStep(0, [](const StepSample& s) { return s.vertical > 0; });
    ASSERT_LT(dive, steps().size());
    EXPECT_FLOAT_EQ(steps()[dive - 1].val, 15);
    // The angle grows by 0.5 a step from 15, so the 150th step reads 15.5 + 0.5 * 149 = 90. That
    // takes 3 s, less than the stick is held.
    for (size_t i = dive; i < dive + 150; ++i) ASSERT_FLOAT_EQ(steps()[i].val, 15.5f + 0.5f * static_cast<float>(i - dive)) << i;
    EXPECT_FLOAT_EQ(steps().back().val, 90);
    EXPECT_FLOAT_EQ(steps().back().camdown, 2.51f);
    // Straight down, and the body itself never pitches.
    const Vec3 v = setVelocity(steps().back());
    // At 90 degrees all 50 units per second point down and nothing is left for x and z.
    EXPECT_NEAR(v.y, -2500 * kStep, 1e-3f);
    EXPECT_NEAR(std::hypot(v.x, v.z), 0, 1e-3f);
    // The dive angle shapes the velocity only, so the body's pitch must stay 0 through the whole
    // ramp.
    for (size_t i = dive; i < steps().size(); ++i) ASSERT_NEAR(steps()[i].euler.x, 0, 1e-3f);
    EXPECT_EQ(player()._wingobjs[0]->transform().localScale(), Vec3(1, 0.65f, 0.65f));

    const size_t holding = steps().size();
    runUntil(16);
    const size_t rest = findStep(holding, [](const StepSample& s) { return s.vertical == 0; });
    // The way back also takes 0.5 a step: 130 steps lead from 90 to 89.5 - 0.5 * 129 = 25, which
    // is 2.6 s and ends before 16 s.
    for (size_t i = rest; i < rest + 130; ++i) ASSERT_FLOAT_EQ(steps()[i].val, 89.5f - 0.5f * static_cast<float>(i - rest)) << i;
    EXPECT_FLOAT_EQ(steps()[rest + 129].val, 25);
    EXPECT_FLOAT_EQ(steps().back().val, 25);  // not back to 15
    EXPECT_FLOAT_EQ(steps().back().camdown, 2.5f);
    EXPECT_EQ(player()._wingobjs[0]->transform().localScale(), Vec3(1.0f));
}

TEST_F(FlightCourse, PullingUpLeansTheModelButNeitherPitchesNorSlows) {
    start(R"({"t": 7, "axis": "Vertical", "value": -1}
{"t": 10, "axis": "Vertical", "value": 0}
)");
    runUntil(9.9);
    EXPECT_TRUE(animator().getBool("Uplean"));
    const size_t up = findStep(0, [](const StepSample& s) { return s.vertical < 0; });
    for (size_t i = up; i < steps().size(); ++i) {
        // A dive moves this angle from the first step, while pulling up leaves it at its resting
        // 15.
        ASSERT_FLOAT_EQ(steps()[i].val, 15);
        ASSERT_FLOAT_EQ(steps()[i].camdown, 2.5f);
        ASSERT_NEAR(steps()[i].euler.x, 0, 1e-3f);
        // The length still comes to 50, so pulling up costs no speed.
        ASSERT_NEAR(glm::length(setVelocity(steps()[i])), 2500 * kStep, 1e-3f);
    }
}

}  // namespace
}  // namespace ws::test
