// The level HUD's rules: set-up from the tables, the countdown and its time-out,
// pause, exit, restart, the view switch, the buttons and going home.
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PrefStore.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/camera/Camfollow.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/player/wing.h"
#include "tests/level/LevelFixture.h"

namespace ws::test {
namespace {

using HudTest = LevelFixture;

TEST_F(HudTest, SetUpTakesTheLevelsRowOfEveryTable) {
    // The counters are static and outlive a level, so leftovers are planted here to prove that
    // set-up zeroes them.
    UIcontrol::Collectedcirclecount = 5;
    UIcontrol::Collectedstuntcount = 3;
    play(3);
    EXPECT_EQ(hud().Levelnumber, 3);
    EXPECT_EQ(UIcontrol::Targetcirclecount, 2);
    EXPECT_EQ(UIcontrol::Targetstutncount, 1);
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 0);
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 0);
    EXPECT_EQ(UIcontrol::_Scoretoassign, 500);
    EXPECT_EQ(UIcontrol::_Timervalue, 120.0f);
    EXPECT_EQ(hud().Timeseconds, 120);
    EXPECT_EQ(text("/Hud/Rings"), "0/2");
    EXPECT_EQ(text("/Hud/Stunts"), "0/1");
    EXPECT_FALSE(active("/Hud/Complete"));
    EXPECT_FALSE(active("/Hud/Fail"));
    EXPECT_FALSE(active("/Hud/Loading"));
}

// play() has already counted one frame, so slightly under 240 s is left. Rounding up still shows
// 04:00, where cutting off the fraction would show 03:59.
TEST_F(HudTest, LevelOneFirstShowsTheFullTimeRoundedUp) {
    play(1);
    EXPECT_EQ(UIcontrol::Targetcirclecount, 1);
    EXPECT_EQ(UIcontrol::Targetstutncount, 0);
    EXPECT_FLOAT_EQ(hud().targetseconds, 240.0f - kFrame);
    EXPECT_EQ(text("/Hud/Timer"), "04:00");
    EXPECT_FLOAT_EQ(UIcontrol::_Finishedtime, kFrame);
}

TEST_F(HudTest, ALevelWithoutATableEntryStopsTheSetUpWithAnError) {
    // The scene is loaded directly with level 4 selected, so set-up looks for a row that the
    // tables do not have.
    Menupage::Levelselected = 4;
    ASSERT_TRUE(engine.loadSceneNow("Level3_1"));
    frames(1);
    EXPECT_TRUE(log->contains(LogLevel::Error, "Assigncirclecount has no entry for level 4"));
}

TEST_F(HudTest, TimerTextRoundsTheRemainingTimeUp) {
    play(3);
    struct Case {
        float remainingAfterFrame;
        const char* shown;
    };
    // The text is the time left, rounded up to whole seconds: 59.2 becomes 60 and shows 01:00,
    // 60.5 becomes 61 and shows 01:01. A running clock therefore does not show 00:00 early.
    for (Case c : {Case{59.2f, "01:00"}, Case{60.5f, "01:01"}, Case{119.99f, "02:00"}, Case{0.4f, "00:01"},
                   Case{9.0f, "00:09"}}) {
        // The frame takes kFrame off before the text is written, so it is added first to land on
        // the case's value.
        hud().targetseconds = c.remainingAfterFrame + kFrame;
        frames(1);
        EXPECT_EQ(text("/Hud/Timer"), c.shown) << c.remainingAfterFrame;
        EXPECT_FALSE(hud().Stoptimer);
    }
}

TEST_F(HudTest, TimeOutShowsZeroStopsTheClockAndFailsTwoSecondsLater) {
    play(3);
    hud().targetseconds = 0.05f;
    frames(2);  // 0.03 and 0.01 left
    EXPECT_EQ(text("/Hud/Timer"), "00:01");
    EXPECT_FALSE(hud().Stoptimer);
    const float elapsed = UIcontrol::_Finishedtime;

    frames(1);  // -0.01 left: rounds up to 0
    EXPECT_TRUE(hud().Stoptimer);
    EXPECT_EQ(log->count("Stoptimer"), 1);
    EXPECT_EQ(text("/Hud/Timer"), "00:00");
    // The frame in which time runs out still counts toward the elapsed time. After that both
    // clocks stand still.
    EXPECT_FLOAT_EQ(UIcontrol::_Finishedtime, elapsed + kFrame);
    EXPECT_FALSE(active("/Hud/Controls"));

    // 1.9 s and then 0.2 s more bracket the two-second delay: no fail screen before it, the screen
    // after it.
    runFor(1.9f);
    EXPECT_FALSE(active("/Hud/Fail"));
    const float stopped = hud().targetseconds;
    runFor(0.2f);
    EXPECT_TRUE(active("/Hud/Fail"));
    EXPECT_FALSE(active("/Hud/Complete"));
    EXPECT_EQ(hud().targetseconds, stopped);
    EXPECT_EQ(UIcontrol::_Finishedtime, elapsed + kFrame);
}

// The countdown and the elapsed time both follow the time scale, so three seconds of frames at
// scale 0 must leave them exactly as they were.
TEST_F(HudTest, PauseHoldsTheCountdownUntilResumed) {
    play(3);
    launch();
    ASSERT_TRUE(click("/Hud/Buttons/Pausebtn"));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(active("/Hud/Pause"));
    EXPECT_FALSE(active("/Hud/Controls"));
    const float remaining = hud().targetseconds;
    const float elapsed = UIcontrol::_Finishedtime;
    runFor(3.0f);
    EXPECT_EQ(hud().targetseconds, remaining);
    EXPECT_EQ(UIcontrol::_Finishedtime, elapsed);

    ASSERT_TRUE(click("/Hud/Pause/Resume"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active("/Hud/Pause"));
    EXPECT_TRUE(active("/Hud/Controls"));
    runFor(1.0f);
    // The run of 1.0 s plus one more frame of 0.02 s makes 1.02.
    EXPECT_NEAR(hud().targetseconds, remaining - 1.02f, 1e-3);
}

TEST_F(HudTest, PauseHoldsAPendingResultScreenAndIsRefusedOnceItIsUp) {
    play(3);
    hud().targetseconds = 0.01f;
    frames(1);  // time out: the fail screen is due in 2 s
    ASSERT_TRUE(hud().Stoptimer);
    hud().Pausenow();
    // The wait for the fail screen also follows the time scale, so five paused seconds do not use
    // up its two.
    runFor(5.0f);
    EXPECT_FALSE(active("/Hud/Fail"));
    hud().Resumenow();
    runFor(2.1f);
    ASSERT_TRUE(active("/Hud/Fail"));

    // With a result screen up, Pausenow() does nothing: time keeps running and no pause panel
    // covers the result.
    hud().Pausenow();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active("/Hud/Pause"));
}

TEST_F(HudTest, ExitFromThePausePanelFailsTheLevelWhateverWasCollected) {
    play(3);
    launch();
    // Both targets of level 3, 2 rings and 1 stunt, are met here. A result judged by the counts
    // would be Complete, so the fail screen proves that leaving overrides them.
    UIcontrol::Collectedcirclecount = 2;
    UIcontrol::Collectedstuntcount = 1;
    ASSERT_TRUE(click("/Hud/Buttons/Pausebtn"));
    ASSERT_TRUE(click("/Hud/Pause/Home"));
    EXPECT_TRUE(active("/Hud/Pause/Exit"));
    ASSERT_TRUE(click("/Hud/Pause/Exit/No"));
    EXPECT_FALSE(active("/Hud/Pause/Exit"));
    ASSERT_TRUE(click("/Hud/Pause/Home"));

    player().thisobj->setVelocity(Vec3(0, 0, 30));
    ASSERT_TRUE(click("/Hud/Pause/Exit/Yes"));
    // The time scale has to be back at 1, or the two-second wait for the fail screen would not
    // pass.
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active("/Hud/Pause"));
    EXPECT_TRUE(player().Isstop);
    EXPECT_FALSE(active("/Hud/Controls"));
    runFor(1.9f);
    EXPECT_FALSE(active("/Hud/Fail"));
    runFor(0.2f);
    EXPECT_TRUE(active("/Hud/Fail"));
    EXPECT_FALSE(active("/Hud/Complete"));
}

TEST_F(HudTest, RestartWithoutASavePoseReloadsTheLevel) {
    play(3);
    // Kept only to compare addresses, which tells a reload (a new HUD object) from a respawn (the
    // same one). The reload replaces the object, so do not read through this pointer afterwards.
    UIcontrol* first = &hud();
    UIcontrol::Collectedcirclecount = 1;
    UIcontrol::Collectedstuntcount = 1;
    runFor(1.0f);
    ASSERT_TRUE(click("/Hud/Buttons/Restartbtn"));
    frames(1);
    ASSERT_TRUE(UIcontrol::obj);
    EXPECT_NE(UIcontrol::obj.get(), first);
    EXPECT_EQ(engine.sceneName(), "Level3_1");
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 0);
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 0);
    EXPECT_NEAR(hud().targetseconds, 120.0f, 0.05f);
    EXPECT_TRUE(camera().Isintro);
    EXPECT_EQ(log->count("Show Ad"), 1);
}

TEST_F(HudTest, RestartWithASavePoseRespawnsAndKeepsTheRun) {
    play(3);
    runFor(2.0f);
    UIcontrol* first = &hud();
    UIcontrol::Collectedcirclecount = 1;
    // A save pose turns the restart into a respawn: the scene stays loaded, the HUD object and the
    // counters are kept, and the countdown goes on from where it was.
    UIcontrol::Savepos = Vec3(10, 80, 50);
    UIcontrol::Saverot = Vec3(0, 90, 0);
    UIcontrol::Savecampos = Vec3(10, 82, 44);
    UIcontrol::Savecamrot = Vec3(10, 90, 0);
    // Restarting from a pause also checks that Resetlevl() sets the time scale back to 1.
    hud().Pausenow();
    const float remaining = hud().targetseconds;

    hud().Resetlevl();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(engine.sceneLoadPending());
    frames(1);
    EXPECT_EQ(UIcontrol::obj.get(), first);
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 1);
    // Only the single frame run since the restart has been taken off; the clock was not refilled.
    EXPECT_NEAR(hud().targetseconds, remaining - kFrame, 1e-4);
    // The player moves during that one frame, so the position is compared with some slack.
    EXPECT_LT(glm::distance(player().transform().position(), UIcontrol::Savepos), 0.5f);
    EXPECT_EQ(log->count("Show Ad"), 1);
}

// A respawn after the time ran out would fly on with no limit at all: that restart reloads.
TEST_F(HudTest, RestartAfterTheTimeRanOutReloadsEvenWithASavePose) {
    play(3);
    UIcontrol* first = &hud();
    UIcontrol::Collectedcirclecount = 1;
    UIcontrol::Savepos = Vec3(10, 80, 50);
    // One frame of 0.02 s takes this to -0.01, which is a time-out. The save pose set above is
    // then not used, and the ring count drops back to 0.
    hud().targetseconds = 0.01f;
    frames(1);
    ASSERT_TRUE(hud().Stoptimer);

    hud().Resetlevl();
    frames(2);  // the load, then the new level's set-up
    EXPECT_NE(UIcontrol::obj.get(), first);
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 0);
    EXPECT_NEAR(hud().targetseconds, 120.0f, 0.05f);
    EXPECT_FALSE(hud().Stoptimer);
}

// The finish stops the countdown; a respawn from there (a target was missed) counts on.
TEST_F(HudTest, ARespawnAfterTheCountdownStoppedCountsOnFromTheTimeLeft) {
    play(3);
    runFor(2.0f);
    UIcontrol* first = &hud();
    UIcontrol::Savepos = Vec3(10, 80, 50);
    // Stops the clock by hand with time still left. That is the difference from a time-out, and it
    // is why Resetlevl() respawns here and clears the flag.
    hud().Stoptimer = true;
    const float remaining = hud().targetseconds;

    hud().Resetlevl();
    runFor(1.0f);
    EXPECT_EQ(UIcontrol::obj.get(), first);
    EXPECT_FALSE(hud().Stoptimer);
    EXPECT_NEAR(hud().targetseconds, remaining - 1.0f, 0.05f);
}

TEST_F(HudTest, TheViewSwitchTwiceReturnsToTheChaseOffset) {
    play(3);
    launch();
    Camfollow& cam = camera();
    // The camera's offset object. The two views differ in this offset and in the camera's parent,
    // so both are checked after each switch.
    Object& offset = *cam.Playercamobj;

    ASSERT_TRUE(click("/Hud/Controls/Cambtn"));
    EXPECT_EQ(cam.Camviewvalue, 2);
    // In view 2 the camera hangs under the player's own view point and needs no offset. Back in
    // view 1 it has no parent and the offset is 1.5 up again.
    EXPECT_EQ(cam.transform().parent(), &player()._fpscamview->transform());
    EXPECT_EQ(offset.transform().localPosition(), Vec3(0.0f));
    // 270 degrees is the same turn as -90.
    EXPECT_NEAR(cam.transform().localEulerAngles().x, 270.0f, 1e-2);
    EXPECT_TRUE(active("/Hud/Goggles"));

    ASSERT_TRUE(click("/Hud/Controls/Cambtn"));
    EXPECT_EQ(cam.Camviewvalue, 1);
    EXPECT_EQ(cam.transform().parent(), nullptr);
    EXPECT_EQ(offset.transform().localPosition(), Vec3(0, 1.5f, 0));
    EXPECT_FALSE(active("/Hud/Goggles"));
}

TEST_F(HudTest, TheParachuteButtonAlternates) {
    play(3);
    // Makeidlenow() brings the player to Flycount 1 without going through launch(). From there the
    // button alternates 0, 1, 0.
    player().Makeidlenow();
    frames(1);
    ASSERT_EQ(player().Flycount, 1);
    hud().Parachutenow();
    EXPECT_EQ(player().Flycount, 0);
    hud().Parachutenow();
    EXPECT_EQ(player().Flycount, 1);
    hud().Parachutenow();
    EXPECT_EQ(player().Flycount, 0);
}

TEST_F(HudTest, AStuntCountsWhenTheButtonIsPressed) {
    play(3);
    launch();
    // The stunt button sits under this object, so the object is made active before the click. The
    // click counts the stunt, updates the text and hides the object again.
    engine.findObject("/Hud/Controls/Stuntset")->setActive(true);
    ASSERT_TRUE(click("/Hud/Controls/Stuntset/Stuntbtn"));
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
    EXPECT_EQ(text("/Hud/Stunts"), "1/1");
    EXPECT_FALSE(active("/Hud/Controls/Stuntset"));
}

TEST_F(HudTest, TheTargetTextShowsCollectedOverTarget) {
    play(3);
    // More than the target on purpose: the count is shown as it is, 12/2, and not cut to 2/2.
    UIcontrol::Collectedcirclecount = 12;
    UIcontrol::Collectedstuntcount = 0;
    hud().Showtagettext();
    EXPECT_EQ(text("/Hud/Rings"), "12/2");
    EXPECT_EQ(text("/Hud/Stunts"), "0/1");
}

TEST_F(HudTest, NextMusicTrackAdvancesTheRotation) {
    play(3);
    const int before = Ingamesoundmanger::_Trackclipnumber;
    ASSERT_TRUE(click("/Hud/Buttons/Musicbtn"));
    // The track number wraps after 3: from 2 it goes to 3, and from 3 back to 0.
    EXPECT_EQ(Ingamesoundmanger::_Trackclipnumber, before > 2 ? 0 : before + 1);
}

TEST_F(HudTest, MoreGamesOpensTheDevelopersPage) {
    play(3);
    ASSERT_TRUE(click("/Hud/Buttons/Moregamesbtn"));
    // The size is asserted first because the next line reads element 0. Only the path is compared,
    // so another developer id does not break the test.
    ASSERT_EQ(device->opened.size(), 1u);
    EXPECT_NE(device->opened[0].find("/store/apps/developer?id="), std::string::npos);
}

TEST_F(HudTest, GoingHomeZeroesTheCountersAndTheSavePoseButNotTheTargets) {
    play(3);
    UIcontrol::Collectedcirclecount = 2;
    UIcontrol::Collectedstuntcount = 1;
    // Each pose gets a value other than zero, so the zero checks below can only pass if Gotohome()
    // cleared it.
    UIcontrol::Savepos = Vec3(1, 2, 3);
    UIcontrol::Saverot = Vec3(4, 5, 6);
    UIcontrol::Savecampos = Vec3(7, 8, 9);
    UIcontrol::Savecamrot = Vec3(1, 1, 1);
    // Going home from a pause shows that Gotohome() restores the time scale, which would otherwise
    // stay at 0.
    hud().Pausenow();
    hud().Gotohome();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(active("/Hud/Loading"));
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 0);
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 0);
    EXPECT_EQ(UIcontrol::Targetcirclecount, 2);
    EXPECT_EQ(UIcontrol::Targetstutncount, 1);
    for (const Vec3* v : {&UIcontrol::Savepos, &UIcontrol::Saverot, &UIcontrol::Savecampos, &UIcontrol::Savecamrot}) {
        EXPECT_EQ(*v, Vec3(0.0f));
    }
    // The menu is loaded in the next frame, so the counters and poses above were cleared by
    // Gotohome() itself and not by the scene change.
    frames(1);
    EXPECT_EQ(engine.sceneName(), "Menu");
    EXPECT_EQ(log->count("Show Ad"), 1);
}

}  // namespace
}  // namespace ws::test
