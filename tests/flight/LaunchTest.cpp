// The start of a level on the course: the camera's intro, the jump that the
// animation ends by launching the player, and the controls 1.5 s later.
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "game/camera/Camfollow.h"
#include "game/player/wing.h"
#include "tests/flight/FlightCourse.h"

namespace ws::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

float facing(const Transform& eye, const Vec3& target) {
    return glm::dot(eye.forward(), glm::normalize(target - eye.position()));
}

TEST_F(FlightCourse, IntroFliesToTheLastPointAndRaisesJumpAtFourSeconds) {
    start();
    frame();
    Camfollow& cam = camera();
    const Transform& eye = cam.transform();
    const Vec3 first = find("Introcamset/Campoint1").transform().position();
    const Vec3 last = find("Introcamset/Campoint4").transform().position();
    ASSERT_EQ(cam.Campos.size(), 4u);
    EXPECT_TRUE(cam.Isintro);
    EXPECT_LT(glm::distance(eye.position(), first), 0.5f);

    double jumpAt = -1;
    while (now() < 4.5 && jumpAt < 0) {
        frame();
        // The head stays in view all along the path.
        EXPECT_GT(facing(eye, player().Headpospobj->transform().position()), 0.9999f) << "at " << now();
        if (animator().getBool("Jump")) jumpAt = now();
    }
    EXPECT_NEAR(jumpAt, 4.0, 2 * kFrame);
    EXPECT_LT(glm::distance(eye.position(), last), 0.01f);
    EXPECT_FALSE(player().Isstartnow);
    EXPECT_EQ(animator().stateName(), "Stand");  // the controller takes the jump at its next update
    frame();
    EXPECT_EQ(animator().stateName(), "Jump");
}

TEST_F(FlightCourse, TheJumpClipsEndLaunchesThePlayerAndTheControlsFollow) {
    start();
    ASSERT_TRUE(runWhileNot([&] { return animator().getBool("Jump"); }, 5));
    const double jumpAt = now();
    EXPECT_FALSE(find("Canvas/Controls").activeSelf());
    EXPECT_TRUE(body().isKinematic());

    ASSERT_TRUE(runWhileNot([&] { return animator().stateName() == "Jump"; }, 1));
    const double clipStart = now();
    EXPECT_LE(clipStart - jumpAt, 2 * kFrame);
    const double launch = runToLaunch();
    EXPECT_NEAR(launch - clipStart, 1.0, kFrame + 1e-6);  // the jump clip is 1 s long
    EXPECT_EQ(player().Flycount, 1);
    EXPECT_FALSE(player().Isground);
    EXPECT_FALSE(body().isKinematic());
    EXPECT_FALSE(animator().getBool("Jump"));
    // Suit 4 is selected: its pair (entries 6 and 7) shows, every other wing stays hidden.
    for (size_t i = 0; i < player()._wingobjs.size(); ++i)
        EXPECT_EQ(player()._wingobjs[i]->activeSelf(), i == 6 || i == 7) << "wing " << i;
    EXPECT_TRUE(camera().Isintro);

    runUntil(launch + 1.5 - 2 * kFrame);
    EXPECT_FALSE(find("Canvas/Controls").activeSelf());
    EXPECT_TRUE(camera().Isintro);
    EXPECT_TRUE(body().interpolate());
    runUntil(launch + 1.5 + 2 * kFrame);
    EXPECT_TRUE(find("Canvas/Controls").activeSelf());
    EXPECT_FALSE(camera().Isintro);
    EXPECT_FALSE(body().interpolate());
}

TEST_F(FlightCourse, KeysDoNothingWhileThePlayerWaitsOnTheCliff) {
    start(R"({"t": 1, "key": "B", "down": true}
{"t": 1.1, "key": "B", "down": false}
{"t": 2, "key": "Space", "down": true}
{"t": 2.1, "key": "Space", "down": false}
)");
    runUntil(3);
    EXPECT_FALSE(player().Isbooster);
    EXPECT_EQ(player().Flycount, 1);
    EXPECT_EQ(player()._Parachuteobj->transform().localScale(), Vec3(0.0f));
    EXPECT_FLOAT_EQ(player().Boosterincrementvalue, 100);
    EXPECT_EQ(playerPosition(), find("Spawner").transform().position());
}

}  // namespace
}  // namespace ws::test
