// The booster and a stunt on the course, with the follow camera's stunt glide.
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "game/camera/Camfollow.h"
#include "game/player/wing.h"
#include "tests/flight/FlightCourse.h"

namespace ws::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

Vec3 setVelocity(const StepSample& s) { return s.velocity + Vec3(0, kGravity * kStep, 0); }

// The delayed stop runs after the frame's physics steps: the first step without
// the booster comes up to a frame and a step after the delay.
void expectLasted(double seconds, const StepSample& fire, const StepSample& stop) {
    EXPECT_GE(stop.time - fire.time, seconds - 1e-6);
    EXPECT_LE(stop.time - fire.time, seconds + kFrame + kStep + 1e-6);
}

const char* kBoostAtEight = R"({"t": 8, "key": "B", "down": true}
{"t": 8.05, "key": "B", "down": false}
{"t": 12, "key": "B", "down": true}
{"t": 12.05, "key": "B", "down": false}
)";

TEST_F(FlightCourse, AFullMeterCostsTenAndBoostsElevenSecondsThenTheFactorSettlesAtOne) {
    start(kBoostAtEight);
    runUntil(8.5);
    EXPECT_TRUE(animator().getBool("Boostnow"));
    EXPECT_EQ(source(5).clip(), "flight_dive");
    runUntil(22);
    const size_t fire = findStep(0, [](const StepSample& s) { return s.booster; });
    ASSERT_LT(fire, steps().size());
    EXPECT_FLOAT_EQ(steps()[fire].boostertime, 1);
    EXPECT_FLOAT_EQ(steps()[fire].boosterFill, 1);
    EXPECT_FLOAT_EQ(steps()[fire].meter, 90);  // a tenth up front
    EXPECT_FLOAT_EQ(steps()[fire].boostervalue, 1);
    // While firing: the factor climbs 0.5 per second to 1.5, the meter drains 0.2 per step to 0;
    // the second press at 12 s changes nothing.
    for (size_t k = 1; steps()[fire + k].booster; ++k) {
        const StepSample& s = steps()[fire + k];
        ASSERT_NEAR(s.boostervalue, std::min(1.0f + 0.01f * static_cast<float>(k), 1.5f), 1e-4f) << k;
        ASSERT_NEAR(s.meter, std::max(90.0f - 0.2f * static_cast<float>(k), 0.0f), 1e-3f) << k;
        ASSERT_NEAR(glm::length(setVelocity(s)), 2500 * kStep * s.boostervalue, 1e-3f) << k;
    }

    runUntil(steps()[fire].time + 12);
    const size_t stop = findStep(fire, [](const StepSample& s) { return !s.booster; });
    ASSERT_LT(stop, steps().size());
    expectLasted(11, steps()[fire], steps()[stop]);
    EXPECT_FALSE(animator().getBool("Boostnow"));
    EXPECT_FLOAT_EQ(steps()[stop - 1].boostervalue, 1.5f);
    // Afterwards the factor falls by one per second to exactly 1 and the meter refills.
    for (size_t k = 0; k < 30; ++k) {
        const StepSample& s = steps()[stop + k];
        ASSERT_NEAR(s.boostervalue, std::max(1.5f - 0.02f * static_cast<float>(k + 1), 1.0f), 1e-4f) << k;
        ASSERT_NEAR(s.meter, 0.025f * static_cast<float>(k + 1), 1e-4f) << k;
    }
    EXPECT_EQ(steps()[stop + 29].boostervalue, 1.0f);
    EXPECT_EQ(steps().back().boostervalue, 1.0f);
}

TEST_F(FlightCourse, AnEmptyMeterBoostsForOneSecond) {
    start(kBoostAtEight);
    runUntil(8 - kFrame);
    player().Boosterincrementvalue = 0;
    runUntil(10);
    const size_t fire = findStep(0, [](const StepSample& s) { return s.booster; });
    ASSERT_LT(fire, steps().size());
    EXPECT_LT(steps()[fire].boostertime, 0.001f);  // the one refill of the step it fired in
    EXPECT_LT(steps()[fire].meter, 0.025f);
    const size_t stop = findStep(fire, [](const StepSample& s) { return !s.booster; });
    ASSERT_LT(stop, steps().size());
    expectLasted(1, steps()[fire], steps()[stop]);
    EXPECT_NEAR(steps()[stop - 1].boostervalue, 1.5f, 0.011f);
    runFor(1);
    EXPECT_EQ(player().Boostervalue, 1.0f);
}

TEST_F(FlightCourse, AStuntSuspendsTheFlightStepAndEndsBySpeedThreeThousand) {
    // Steering held through the stunt must not act.
    start(R"({"t": 9, "axis": "Horizontal", "value": 1})");
    runUntil(9);
    const float heading = player().Addrot.y;
    player().Stuntnow();
    const size_t begin = steps().size();
    EXPECT_TRUE(player().Isstuntnow);
    EXPECT_EQ(source(9).clip(), "playerstunt");
    frame();
    const std::string clip = animator().stateName();
    EXPECT_TRUE(clip == "Stunt1" || clip == "Stunt2" || clip == "Stunt3" || clip == "Stunt4") << clip;

    ASSERT_TRUE(runWhileNot([&] { return !player().Isstuntnow; }, 3));
    EXPECT_TRUE(logged("Existst in finished stunt"));
    EXPECT_FLOAT_EQ(player().Assignspeed, 3000);
    EXPECT_FALSE(body().interpolate());
    const size_t end = findStep(begin, [](const StepSample& s) { return !s.stunt; });
    ASSERT_GT(end, begin + 60);  // a stunt clip runs 1.6 to 1.8 s
    for (size_t i = begin + 1; i < end; ++i) {
        const StepSample& s = steps()[i];
        ASSERT_FLOAT_EQ(s.addrot.y, heading) << i;
        ASSERT_FLOAT_EQ(s.assignspeed, 2500);
        ASSERT_FLOAT_EQ(s.meter, steps()[begin].meter);
        // The body keeps its velocity under gravity alone.
        const Vec3 dv = s.velocity - steps()[i - 1].velocity;
        ASSERT_NEAR(dv.y, -kGravity * kStep, 1e-3f);
        ASSERT_NEAR(glm::length(Vec3(dv.x, 0, dv.z)), 0, 1e-3f);
    }
    // Flying again: the speed value restarts from 3000 and stays there, above Speed.
    runFor(0.5);
    for (size_t i = end; i < steps().size(); ++i) {
        ASSERT_FLOAT_EQ(steps()[i].assignspeed, 3000);
        ASSERT_NEAR(glm::length(setVelocity(steps()[i])), 3000 * kStep, 1e-3f);
    }
    EXPECT_GT(player().Addrot.y, heading);
    // The chase stiffness restarts from 1 and climbs at 7 per second.
    const float restart = steps()[end].cameraVal;
    EXPECT_NEAR(restart, 1 + 7 * kStep, 1e-4f);
    EXPECT_NEAR(steps()[end + 10].cameraVal, restart + 10 * 7 * kStep, 1e-3f);
}

class FlightStuntCamera : public FlightCourse, public ::testing::WithParamInterface<bool> {};

TEST_P(FlightStuntCamera, GlidesToTheVantagePointFacingThePelvis) {
    const bool boosting = GetParam();
    start(boosting ? kBoostAtEight : "");
    runUntil(9);
    player().Stuntnow();
    Camfollow& cam = camera();
    const Transform& eye = cam.transform();
    const float stiffness = boosting ? 3.0f : 1.5f;
    for (int i = 0; i < 60 && player().Isstuntnow; ++i) {
        const Vec3 p = eye.position();
        const Vec3 q = player()._Stuntcampos;
        frame();
        if (!player().Isstuntnow) break;
        ASSERT_FLOAT_EQ(cam.Newval, stiffness);
        ASSERT_FLOAT_EQ(cam.val, 1);
        const Vec3 expected = p + (q - p) * (stiffness * static_cast<float>(kFrame));
        ASSERT_LT(glm::distance(eye.position(), expected), 1e-3f) << "frame " << i;
        const Vec3 pelvis = player()._pelvisobj->transform().position();
        ASSERT_GT(glm::dot(eye.forward(), glm::normalize(pelvis - eye.position())), 0.9999f);
    }
}

INSTANTIATE_TEST_SUITE_P(BoosterOffOrOn, FlightStuntCamera, ::testing::Bool());

}  // namespace
}  // namespace ws::test
