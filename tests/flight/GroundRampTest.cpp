// The end of the course's glide: landing on the meadow "Ground", the slide
// into the "Ramp", its throw and the release from the ground a second later.
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "game/player/wing.h"
#include "tests/flight/FlightCourse.h"

namespace ws::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class FlightLanding : public FlightCourse {
protected:
    void SetUp() override {
        start();
        runToLaunch();
        ASSERT_TRUE(runWhileNot([&] { return player().Isground; }, 60)) << "the glide never reached the meadow";
    }
};

TEST_F(FlightLanding, TouchingTheMeadowStandsTheModelUpAndLetsThePlayerSlide) {
    EXPECT_TRUE(logged("Col Ground"));
    EXPECT_EQ(player().Flycount, 1);
    const Transform& model = player()._Playeranim->transform();
    runFor(1 + kFrame);
    EXPECT_LT(glm::distance(model.localPosition(), Vec3(0, -1, 0)), 1e-3f);
    EXPECT_LT(glm::length(model.localEulerAngles()), 1e-2f);
    EXPECT_EQ(body().freezeRotation(), glm::bvec3(true));
    // No velocity is set on the ground: contacts and friction slow the slide.
    const size_t ground = findStep(0, [](const StepSample& s) { return s.ground; });
    const StepSample& before = steps()[ground + 10];
    const StepSample& later = steps()[ground + 40];
    EXPECT_LT(glm::length(later.velocity), glm::length(before.velocity));
    EXPECT_NEAR(later.velocity.y, 0, 0.05f);
    EXPECT_NEAR(later.position.y, find("Ground").transform().position().y + find("Ground").transform().localScale().y / 2 + 1,
                0.05f);  // the capsule rests on the meadow
}

TEST_F(FlightLanding, TheRampThrowsThePlayerUpAndForwardAndReleasesItAfterOneAndThreeQuarterSeconds) {
    ASSERT_TRUE(runWhileNot([&] { return !player().Isjoystickcontrol; }, 15)) << "the slide never reached the ramp";
    const size_t hit = findStep(0, [](const StepSample& s) { return s.started && !s.joystick; });
    const StepSample contact = steps()[hit];
    const double t0 = contact.time;
    const float height = find("Ramp").transform().localScale().y;
    EXPECT_TRUE(contact.kinematic);

    size_t exitLine = log.lines().size();
    double leftGround = -1;
    auto watchExit = [&] {
        for (; exitLine < log.lines().size(); ++exitLine) {
            if (log.lines()[exitLine].text == "Col1 Ground" && leftGround < 0) leftGround = now();
        }
    };
    auto runTo = [&](double t) {
        while (now() + 1e-6 < t) {
            frame();
            watchExit();
        }
    };
    runTo(t0 + 0.5);
    EXPECT_NEAR(playerPosition().y, contact.position.y + height * 0.5f, height / 60 + 1e-3f);  // linear rise
    EXPECT_FLOAT_EQ(playerPosition().z, contact.position.z);
    runTo(t0 + 1.0 + kFrame);
    EXPECT_NEAR(playerPosition().y, contact.position.y + height, 1e-3f);
    runTo(t0 + 1.7);
    EXPECT_TRUE(body().isKinematic());
    EXPECT_FALSE(player().Isjoystickcontrol);
    EXPECT_GT(playerPosition().z, contact.position.z + 1.9f);  // twice the forward axis' z, after 1 s
    runTo(t0 + 1.75 + 2 * kFrame);
    EXPECT_FALSE(body().isKinematic());
    EXPECT_TRUE(player().Isjoystickcontrol);
    // The forward move ended before the release: the flight goes on from its end, never
    // pulled back to it.
    EXPECT_GT(playerPosition().z, contact.position.z + 2.5f);

    // Leaving the meadow on the way up ends the ground contact one second later.
    ASSERT_GT(leftGround, t0);
    const size_t release = findStep(hit, [](const StepSample& s) { return !s.ground; });
    ASSERT_LT(release, steps().size());
    EXPECT_GE(steps()[release].time - leftGround, 1 - kFrame);
    EXPECT_LE(steps()[release].time - leftGround, 1 + kFrame + kStep);
    // Flying again off the top of the throw, through the finish.
    runFor(1);
    const size_t free = findStep(hit, [](const StepSample& s) { return !s.kinematic; });
    ASSERT_LT(free + 3, steps().size());
    EXPECT_NEAR(glm::length(steps()[free + 3].velocity + Vec3(0, kGravity * kStep, 0)), 2500 * kStep, 1e-3f);
    EXPECT_TRUE(logged("Col Finish"));
}

}  // namespace
}  // namespace ws::test
