// The autopilot answers the tutorial's frozen hints with the control each asks for.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/level/Helpscript.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/autopilot/TinyCourse.h"

namespace ws::test {
namespace {


class AutopilotTutorial : public TinyCourse {
protected:
    // Runs to a result screen and returns the longest stretch of frames spent frozen.
    int runCountingFrozenFrames() {
        int frozen = 0, longest = 0;
        EXPECT_TRUE(runUntil(
            [&] {
                frozen = engine->time().timeScale() == 0.0f ? frozen + 1 : 0;
                longest = std::max(longest, frozen);
                return completeShown() || failShown() || frozen > 120;
            },
            90));
        return longest;
    }
};

TEST_F(AutopilotTutorial, LevelOneTouchesThePadAndThenPressesTheBooster) {
    build(2, 0, 200);
    Helpscript* help = tutorial(1);
    ring("Ring1", Vec3(0, glide(400), 400));
    ring("Ring2", Vec3(0, glide(800) - 10, 800));
    finish(Vec3(0, glide(1100) - 50, 1100));
    installAutopilot();

    // Each hint holds the game for the frame it shows and the frame the answer lands in.
    EXPECT_LE(runCountingFrozenFrames(), 2);
    EXPECT_EQ(help->Helpcount, 2);
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_TRUE(log.contains("Autopilot: answering the tutorial with the joystick"));
    EXPECT_TRUE(log.contains("Autopilot: answering the tutorial with the booster button"));
    EXPECT_TRUE(completeShown());
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 2);
}

TEST_F(AutopilotTutorial, LevelTwoPressesTheStuntButtonAtTheFirstMarker) {
    build(1, 1, 200);
    Helpscript* help = tutorial(2);
    marker("Marker", Vec3(0, glide(400), 400));
    ring("Ring", Vec3(0, glide(900) - 60, 900));
    finish(Vec3(0, glide(1200) - 110, 1200));
    installAutopilot();

    EXPECT_LE(runCountingFrozenFrames(), 2);
    EXPECT_EQ(help->Helpcount, 2);
    EXPECT_TRUE(log.contains("Autopilot: answering the tutorial with the stunt button"));
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
    EXPECT_TRUE(completeShown());
}

}  // namespace
}  // namespace ws::test
