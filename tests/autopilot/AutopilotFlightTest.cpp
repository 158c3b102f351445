// The autopilot on tiny courses built in code: it flies with input only.
#include <cmath>
#include <variant>

#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/autopilot/TinyCourse.h"

namespace ws::test {
namespace {


class AutopilotFlight : public TinyCourse {
protected:
    // Three rings off the resting glide (to the side, then below it) and a finish
    // below the last, laid out along `heading` from the spawn.
    void buildLine() {
        build(3, 0, 200);
        ring("Ring1", Vec3(25, glide(300), 300));
        ring("Ring2", Vec3(-10, glide(600) - 6, 600));
        ring("Ring3", Vec3(0, glide(900) - 30, 900));
        finish(Vec3(0, glide(1200) - 70, 1200));
    }
};

TEST_F(AutopilotFlight, PassesRingsOffTheGlideAndCompletesAtTheFinish) {
    buildLine();
    installAutopilot();
    ASSERT_TRUE(runUntil([&] { return completeShown() || failShown(); }, 60));
    EXPECT_TRUE(completeShown());
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 3);
    for (const char* ring : {"Ring1", "Ring2", "Ring3"}) {
        EXPECT_TRUE(log.contains(std::string("Autopilot: took ") + ring)) << ring;
        EXPECT_FALSE(engine->findObject(ring)->activeSelf()) << ring;
    }
    EXPECT_TRUE(log.contains("Autopilot: level complete, rings 3/3, stunts 0/0"));
    // It had to steer and dive for them: the stick-at-rest glide passes none.
    EXPECT_GT(player->val, 15.0f);
}

TEST_F(AutopilotFlight, FliesTheLineFromAnySpawnHeading) {
    // The heading accumulator starts at 0 whatever the spawn faces, so the first
    // flight step throws it to the nearer heading limit and the player swings
    // that way for a few seconds: the course starts beyond the swing, each leg
    // steeper than the last. The limits lie around the spawn heading, across north for 350.
    for (float heading : {90.0f, 350.0f, 200.0f}) {
        SCOPED_TRACE("heading " + std::to_string(heading));
        engine.reset();
        const Vec3 spawn(0, 1000, 0);
        build(3, 0, 200, spawn, heading);
        const Quat turn = math::fromEuler(Vec3(0, heading, 0));
        auto at = [&](float x, float drop, float run) {
            return spawn + turn * (Vec3(x, glide(run) - drop, run) - spawn);
        };
        ring("Ring1", at(25, 40, 700));
        ring("Ring2", at(-10, 70, 1000));
        ring("Ring3", at(0, 110, 1300));
        finish(at(0, 160, 1600));
        installAutopilot();
        ASSERT_TRUE(runUntil([&] { return completeShown() || failShown(); }, 60));
        EXPECT_TRUE(completeShown());
        EXPECT_EQ(UIcontrol::Collectedcirclecount, 3);
    }
}

TEST_F(AutopilotFlight, ReplayingItsInputWithoutItFliesTheSameRun) {
    // Whatever the autopilot achieved, its input alone achieves: it changes nothing else.
    buildLine();
    Autopilot& pilot = installAutopilot(true);
    ASSERT_TRUE(runUntil([&] { return completeShown(); }, 60));
    const std::vector<Sample> flown = samples;
    const auto sent = pilot.sent();
    ASSERT_FALSE(sent.empty());
    for (const auto& s : sent) {
        if (const auto* click = std::get_if<ClickEvent>(&s.event)) {
            EXPECT_EQ(click->path.find("Pause"), std::string::npos);
        }
    }

    engine.reset();
    samples.clear();
    buildLine();
    std::vector<std::pair<long long, std::function<void()>>> actions;
    Input* input = engine->services().get<Input>();
    for (const auto& s : sent) actions.emplace_back(s.frame, [input, e = s.event] { input->push(e); });
    replay(actions);
    ASSERT_TRUE(runUntil([&] { return samples.size() >= flown.size(); }, 60));
    EXPECT_TRUE(runUntil([&] { return completeShown(); }, 1)) << "the replayed run did not end the same way";
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 3);
    for (size_t i = 0; i < flown.size(); ++i) {
        ASSERT_EQ(samples[i].position, flown[i].position) << "step " << i;
        ASSERT_EQ(samples[i].velocity, flown[i].velocity) << "step " << i;
    }
}

TEST_F(AutopilotFlight, WaitsOutTheIntroWithTheStickAtRest) {
    buildLine();
    launchAt(3.0);
    Autopilot& pilot = installAutopilot(true);
    const Vec3 spawn = player->transform().position();
    ASSERT_TRUE(runUntil([&] { return gameTime() >= 2.9; }, 5));
    EXPECT_EQ(player->transform().position(), spawn);
    for (const auto& s : pilot.sent()) {
        const auto* axis = std::get_if<AxisOverrideEvent>(&s.event);
        ASSERT_NE(axis, nullptr) << "only the resting stick before the launch";
        EXPECT_EQ(axis->value, 0.0f);
    }
    EXPECT_EQ(pilot.target(), nullptr);
    EXPECT_FALSE(log.contains("Autopilot: flying"));
    ASSERT_TRUE(runUntil([&] { return pilot.target() != nullptr; }, 1));
    EXPECT_TRUE(log.contains("Autopilot: flying from"));
    EXPECT_EQ(pilot.target()->name(), "Ring1");
}

TEST_F(AutopilotFlight, PressesTheStuntButtonInTheWindowOnlyWhileStuntsAreMissing) {
    struct Case {
        int target;
        int stunts;
        float ringDrop;  // below the resting glide
    };
    // A stunt's fall costs height, so after one the ring lies well below the glide;
    // without one, the resting glide passes the marker and the ring.
    for (Case c : {Case{1, 1, 60}, Case{0, 0, 0}}) {
        SCOPED_TRACE("stunt target " + std::to_string(c.target));
        engine.reset();
        log.clear();
        build(1, c.target, 200);
        marker("Marker", Vec3(0, glide(400), 400));
        ring("Ring", Vec3(0, glide(900) - c.ringDrop, 900));
        finish(Vec3(0, glide(1200) - 110, 1200));
        installAutopilot();
        bool windowOpened = false;
        ASSERT_TRUE(runUntil(
            [&] {
                windowOpened = windowOpened || stuntSet->activeSelf();
                return completeShown() || failShown();
            },
            60));
        EXPECT_TRUE(windowOpened) << "the flight passes the marker either way";
        EXPECT_TRUE(completeShown());
        EXPECT_EQ(UIcontrol::Collectedstuntcount, c.stunts);
        EXPECT_EQ(log.contains("Autopilot: stunt at"), c.stunts > 0);
        EXPECT_TRUE(log.contains("Existst in finished stunt") == (c.stunts > 0));
        EXPECT_EQ(UIcontrol::Collectedcirclecount, 1);
    }
}

TEST_F(AutopilotFlight, FiresTheBoosterOnlyWhenTheRouteTakesLongerThanTheTimeLeft) {
    struct Case {
        int seconds;
        bool boost;
    };
    // The line takes about 25 s of flight at the resting speed.
    for (Case c : {Case{24, true}, Case{200, false}}) {
        SCOPED_TRACE("time limit " + std::to_string(c.seconds));
        engine.reset();
        log.clear();
        buildLine();
        hud->Assigntimervalues = {c.seconds};
        installAutopilot();
        bool boosted = false;
        ASSERT_TRUE(runUntil(
            [&] {
                boosted = boosted || player->Isbooster;
                return completeShown() || failShown();
            },
            60));
        EXPECT_EQ(boosted, c.boost);
        EXPECT_EQ(log.contains("Autopilot: booster"), c.boost);
        EXPECT_TRUE(completeShown());
    }
}

TEST_F(AutopilotFlight, LeavesARingAboveTheGlideForTheNextOne) {
    build(1, 0, 200);
    Object* high = ring("High", Vec3(0, glide(300) + 40, 300));
    ring("Low", Vec3(0, glide(600) - 20, 600));
    finish(Vec3(0, glide(900) - 60, 900));
    installAutopilot();
    ASSERT_TRUE(runUntil([&] { return completeShown() || failShown(); }, 60));
    EXPECT_TRUE(completeShown());
    EXPECT_TRUE(high->activeSelf());
    EXPECT_FALSE(log.contains("heading for High"));
    EXPECT_TRUE(log.contains("Autopilot: took Low"));
}

TEST_F(AutopilotFlight, AfterLandingShortOnAMeadowPushesOnToTheFinish) {
    for (bool pilot : {false, true}) {
        SCOPED_TRACE(pilot ? "autopilot" : "stick at rest");
        engine.reset();
        log.clear();
        build(0, 0, 200);
        // The resting glide meets the meadow's top (800) about 746 m out, 400 m short of the
        // finish; the slide alone carries the player some 180 m.
        Object* meadow = rock("Ground", Vec3(0, 750, 1000), Vec3(200, 100, 800));
        meadow->setLayer(8);  // landing ground: the crash detectors never meet it
        finish(Vec3(0, 815, 1150));
        if (pilot) installAutopilot();
        runUntil([&] { return completeShown() || failShown(); }, 90);
        // The slide alone stops short; the pushes carry the player on.
        EXPECT_EQ(completeShown(), pilot);
        EXPECT_TRUE(player->Isground);
        EXPECT_EQ(log.contains("Autopilot: on the ground at"), pilot);
    }
}

TEST_F(AutopilotFlight, OpensNoParachuteForAFinishAboveTheGlide) {
    // The finish lies 300 m out, 20 degrees left and 5 below level: above the
    // wingsuit's glide, which comes down on the slab first. The canopy keeps the
    // wingsuit's dive angle, so it cannot get there either and is not opened in vain.
    for (const char* slab : {"Rockslab", "Ground"}) {
        SCOPED_TRACE(slab);
        engine.reset();
        log.clear();
        build(0, 0, 200);
        Object* o = rock(slab, Vec3(0, 939, 375), Vec3(600, 2, 450));
        // Landing ground lies on the crash detectors' own layer, so they never meet it.
        o->setLayer(std::string(slab) == "Ground" ? 8 : 9);
        const float pitch = 5 * math::kDeg2Rad, heading = -20 * math::kDeg2Rad;
        const Vec3 toward(std::cos(pitch) * std::sin(heading), -std::sin(pitch), std::cos(pitch) * std::cos(heading));
        finish(Vec3(0, 1000, 0) + 300.0f * toward);
        installAutopilot();
        if (std::string(slab) == "Ground") {
            // A slab to land on: the wingsuit comes down on it and no canopy opens.
            ASSERT_TRUE(runUntil([&] { return player->Isground; }, 30));
            EXPECT_FALSE(log.contains("Autopilot: parachute"));
            EXPECT_EQ(player->Flycount, 1);
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return completeShown() || failShown(); }, 60));
        EXPECT_FALSE(log.contains("Autopilot: parachute at"));
        EXPECT_EQ(player->Flycount, 1);
    }
}

TEST_F(AutopilotFlight, TimesTheStuntSoTheRingsOnTheGlideAreNotLost) {
    // A stunt's free fall leaves the player some 15 m below the glide for good.
    struct Case {
        const char* name;
        bool laterMarker;
    };
    for (Case c : {Case{"ring inside the window", false},
                   Case{"rings beyond the window: wait for the next marker", true}}) {
        SCOPED_TRACE(c.name);
        engine.reset();
        log.clear();
        build(c.laterMarker ? 3 : 2, 1, 200);
        ring("Ring1", Vec3(0, glide(300), 300));
        marker("Marker1", Vec3(0, glide(400), 400));
        if (c.laterMarker) {
            ring("Ring2", Vec3(0, glide(700), 700));
            ring("Ring3", Vec3(0, glide(1000), 1000));
            marker("Marker2", Vec3(0, glide(1100), 1100));
        } else {
            ring("Ring2", Vec3(0, glide(480), 480));
        }
        finish(Vec3(0, glide(1500) - 80, 1500));
        installAutopilot();
        float stuntZ = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                if (player->Isstuntnow && stuntZ == 0) stuntZ = player->transform().position().z;
                return completeShown() || failShown();
            },
            60));
        EXPECT_TRUE(completeShown());
        EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
        // Pressed at once both rings are lost; here Ring2 is still passed (in the fall or after it).
        EXPECT_EQ(UIcontrol::Collectedcirclecount, UIcontrol::Targetcirclecount);
        if (c.laterMarker) {
            EXPECT_TRUE(log.contains("Autopilot: no stunt in this window"));
            EXPECT_GT(stuntZ, 1090.0f) << "in the second marker's window";
        } else {
            EXPECT_GT(stuntZ, 400.0f);
            EXPECT_LT(stuntZ, 550.0f) << "in the window";
        }
    }
}

TEST_F(AutopilotFlight, CountsTheFallOfTheStuntsStillToComeWhenTimingOne) {
    // Each stunt leaves the player some 14 m lower, so the rings beyond the second
    // marker lie two falls below the glide: pressed at once in both windows every
    // ring is passed, while leaving the first window makes every ring after it a dive.
    build(4, 2, 200);
    ring("Ring1", Vec3(0, glide(300), 300));
    marker("Marker1", Vec3(0, glide(400), 400));
    ring("Ring2", Vec3(0, glide(700) - 14, 700));
    marker("Marker2", Vec3(0, glide(900) - 14, 900));
    ring("Ring3", Vec3(0, glide(1150) - 28, 1150));
    ring("Ring4", Vec3(0, glide(1450) - 28, 1450));
    finish(Vec3(0, glide(1750) - 28, 1750));
    installAutopilot();
    ASSERT_TRUE(runUntil([&] { return completeShown() || failShown(); }, 60));
    EXPECT_TRUE(completeShown());
    EXPECT_FALSE(log.contains("Autopilot: no stunt in this window"));
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 2);
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 4);
}

TEST_F(AutopilotFlight, SteersRoundARockOnTheWayAndBackToTheCourse) {
    for (bool pilot : {false, true}) {
        SCOPED_TRACE(pilot ? "autopilot" : "stick at rest");
        engine.reset();
        log.clear();
        build(2, 0, 200);
        ring("Ring1", Vec3(0, glide(300), 300));
        rock("Pillar", Vec3(0, glide(600), 600), Vec3(20, 300, 20));
        ring("Ring2", Vec3(0, glide(1000) - 20, 1000));
        finish(Vec3(0, glide(1300) - 60, 1300));
        if (pilot) installAutopilot();
        ASSERT_TRUE(runUntil([&] { return completeShown() || failShown(); }, 60));
        // The resting glide runs into the rock.
        EXPECT_EQ(completeShown(), pilot);
        EXPECT_EQ(player->Isstop, !pilot);
        EXPECT_EQ(log.contains("Autopilot: steering round Pillar"), pilot);
    }
}

}  // namespace
}  // namespace ws::test
