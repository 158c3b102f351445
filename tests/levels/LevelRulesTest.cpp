// The level rules on the real level scenes: each course can meet its table row
// and is flown to it, the countdown and its time-out, pause, and the course
// volumes on the player.
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Terrain.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/player/Checkcrash.h"
#include "game/player/wing.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

// Places the player just in front of a ring, an obstacle or the finish instead of flying the whole
// course there, then waits for the game's own reaction. Only the autopilot test flies a course
// from start to end.
class LevelRulesTest : public LevelScene {
protected:
    // The course volumes act through the Checkcrash handlers on the player's detectors.
    bool hasDetectors() const {
        // Tests assert this first, so that a player without detectors is reported as such and not
        // as a ring, crash or finish that never happened.
        const auto& d = player().Checkcrashobjs;
        return !d.empty() && d.front() && d.front()->getComponent<Checkcrash>();
    }
    // Runs past the intro until the flight step runs.
    void launch() { ASSERT_TRUE(runWhileNot([&] { return player().Isstartnow; }, 20.0)) << "no launch"; }
    // Puts the flying player at `at`, heading along +z.
    void placePlayer(const Vec3& at) {
        // Position and velocity are set together so that the old motion does not carry the player
        // off course. At 40 units per second along z, a start 6 units short of a ring reaches it
        // in about 0.15 s and sinks about 0.75 on the way.
        player().transform().setPosition(at);
        if (RigidBody* b = player().thisobj.get()) {
            b->setVelocity(Vec3(0, -5, 40));
        }
    }
};

// The parameter is the level number, counted from 1, while the tables are counted from 0: level 1
// reads row 0.
class EachLevel : public LevelRulesTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachLevel, TableRowIsReachableOnTheCourse) {
    start(GetParam());
    const size_t i = static_cast<size_t>(GetParam() - 1);
    EXPECT_EQ(UIcontrol::Targetcirclecount, hud().Assigncirclecount.at(i));
    EXPECT_EQ(UIcontrol::Targetstutncount, hud().Assignstuntcount.at(i));
    EXPECT_EQ(UIcontrol::_Scoretoassign, hud().Assignscorevalues.at(i));
    // A course may hold more rings and markers than its row asks for, but never fewer, or the
    // level could not be completed.
    EXPECT_GE(countTagged("Checkpoint"), UIcontrol::Targetcirclecount);
    EXPECT_GE(countTagged("Stunts"), UIcontrol::Targetstutncount);
    EXPECT_EQ(countTagged("Finishpoint"), 1);
    EXPECT_EQ(countTagged("Savepoint") > 0, true);
    const int limit = hud().Assigntimervalues.at(i);
    char want[16];
    // The expected text is built from the table: a limit of 120 s reads 02:00. It must match right
    // after the start, before the countdown has taken a second off.
    std::snprintf(want, sizeof want, "%02d:%02d", limit / 60, limit % 60);
    EXPECT_EQ(hud().timerText(), want);
    EXPECT_FALSE(active("Canvas/Levelcompleteset"));
    EXPECT_FALSE(active("Canvas/Levelfailset"));
    EXPECT_FALSE(active("Canvas/Pauseset"));
}

// Every ring, marker, save point and the finish hangs in the open air: none is
// inside or skimming the ground, where no flight could pass it.
TEST_P(EachLevel, CourseVolumesStandClearOfTheGround) {
    start(GetParam());
    Terrain* ground = find("Terrain").getComponent<Terrain>();
    ASSERT_NE(ground, nullptr);
    Transform& course = find("Course").transform();
    for (int i = 0; i < course.childCount(); ++i) {
        const Object& volume = course.child(i)->object();
        const Vec3 at = volume.transform().position();
        // The ground must lie more than 14 units below the volume's centre: a ring centred at
        // height 50 needs ground below 36.
        EXPECT_LT(ground->heightAt(at), at.y - 14.0f) << volume.name() << " at z " << at.z;
    }
}

// The autopilot, which has the player's controls only, completes the level within
// its time limit: each course can be flown to its table row.
TEST_P(EachLevel, AutopilotCompletesItWithinTheTimeLimit) {
    start(GetParam(), "", true);
    PrefStore& store = *engine->services().get<PrefStore>();
    // Both values are read before the flight because completing the level changes them; the checks
    // below look at the gain.
    const int unlocked = store.getInt(Menupage::Totallevelsunlocked);
    const int cash = store.getInt(Menupage::Totalcashavailable);
    // A quit request only says that the run has ended, so the checks after it tell a completed
    // level from a failed one. The 200 s bound keeps a stuck flight from running forever.
    ASSERT_TRUE(runWhileNot([&] { return engine->quitRequested(); }, 200.0)) << "the run never ended";
    EXPECT_TRUE(log.contains("Autopilot: level complete"));
    EXPECT_TRUE(active("Canvas/Levelcompleteset"));
    EXPECT_FALSE(active("Canvas/Levelfailset"));
    EXPECT_TRUE(Menupage::Islevelcomplete);
    EXPECT_LT(UIcontrol::_Finishedtime, static_cast<float>(hud().Assigntimervalues.at(GetParam() - 1)));
    EXPECT_EQ(store.getInt(Menupage::Totallevelsunlocked), unlocked + 1);
    EXPECT_EQ(store.getInt(Menupage::Totalcashavailable), cash + UIcontrol::_Scoretoassign);
}

// The upper end of the range is excluded, so this runs levels 1 to 15.
INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::Range(1, 16));

TEST_F(LevelRulesTest, TablesHoldFifteenLevelsGettingHarder) {
    start(1);
    const UIcontrol& h = hud();
    for (const auto* table : {&h.Assigncirclecount, &h.Assignstuntcount, &h.Assigntimervalues, &h.Assignscorevalues}) {
        // Must stop the test on a mismatch, because the loop below indexes all four tables without
        // a bounds check.
        ASSERT_EQ(table->size(), 15u);
    }
    // Ring and stunt targets may stay level from one row to the next, but the time limit must
    // shrink and the score must grow at every step.
    for (size_t i = 1; i < 15; ++i) {
        EXPECT_GE(h.Assigncirclecount[i], h.Assigncirclecount[i - 1]) << i;
        EXPECT_GE(h.Assignstuntcount[i], h.Assignstuntcount[i - 1]) << i;
        EXPECT_LT(h.Assigntimervalues[i], h.Assigntimervalues[i - 1]) << i;
        EXPECT_GT(h.Assignscorevalues[i], h.Assignscorevalues[i - 1]) << i;
    }
}

TEST_F(LevelRulesTest, PauseHoldsTheCountdown) {
    start(3);
    launch();
    runFor(1.0);
    hud().Pausenow();
    EXPECT_TRUE(active("Canvas/Pauseset"));
    EXPECT_FALSE(active("Canvas/Controls"));
    // Taken after the pause, so any change during the next 3 s means that the countdown ran on
    // under the panel.
    const float held = hud().targetseconds;
    const std::string text = hud().timerText();
    runFor(3.0);
    EXPECT_FLOAT_EQ(hud().targetseconds, held);
    EXPECT_EQ(hud().timerText(), text);
    hud().Resumenow();
    runFor(1.0);
    // 0.9 instead of a full second leaves room for frame rounding.
    EXPECT_LT(hud().targetseconds, held - 0.9f);
    EXPECT_FALSE(active("Canvas/Pauseset"));
}

TEST_F(LevelRulesTest, TimeOutShowsZeroAndFails) {
    start(3);
    launch();
    // Skips to the end of the countdown: three frames use up what is left, and the last one may
    // overshoot, so the text must stop at 00:00 and not go below.
    hud().targetseconds = 0.05f;
    frame();
    frame();
    frame();
    EXPECT_TRUE(hud().Stoptimer);
    EXPECT_EQ(hud().timerText(), "00:00");
    ASSERT_TRUE(hasDetectors()) << "the player has no crash detectors: no fail screen";
    // The fail screen follows about 2 s after the time-out: still hidden at 1.9 s, up at 2.1 s.
    runFor(1.9);
    EXPECT_FALSE(active("Canvas/Levelfailset"));
    runFor(0.2);
    EXPECT_TRUE(active("Canvas/Levelfailset"));
}

TEST_F(LevelRulesTest, RingCountsOnceAndHides) {
    start(1);
    launch();
    ASSERT_TRUE(hasDetectors()) << "the player has no crash detectors";
    const Vec3 ring = find("Course/Ring1").transform().position();
    placePlayer(ring - Vec3(0, 0, 6));
    ASSERT_TRUE(runWhileNot([] { return UIcontrol::Collectedcirclecount > 0; }, 1.0));
    EXPECT_FALSE(active("Course/Ring1"));
    // Sends the player through the same spot again. The half second is over three times what the 6
    // units take, so a ring that still counted would bring the total to 2.
    placePlayer(ring - Vec3(0, 0, 6));
    runFor(0.5);
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 1);
    EXPECT_FALSE(player().Isstop);
}

TEST_F(LevelRulesTest, ObstaclesCrashAndTheFailScreenFollows) {
    for (const char* obstacle : {"Obstacles/Rock1", "Obstacles/Tree1/Trunk"}) {
        SCOPED_TRACE(obstacle);
        // The save pose is a class-level value that can outlive a scene, so it is cleared to make
        // each obstacle start from the beginning of the level.
        UIcontrol::Clearsavepose();
        start(1);
        launch();
        ASSERT_TRUE(hasDetectors()) << "the player has no crash detectors";
        const Vec3 at = find(obstacle).transform().position();
        // Covering 12 units takes about 0.3 s, in which the player sinks about 1.5, so starting 2
        // above the centre still meets the obstacle close to its middle.
        placePlayer(at + Vec3(0, 2, -12));  // flying level at it, a little above its centre
        ASSERT_TRUE(runWhileNot([&] { return player().Isstop; }, 2.0)) << "no crash";
        EXPECT_FALSE(active("Canvas/Levelfailset"));
        runFor(2.1);
        EXPECT_TRUE(active("Canvas/Levelfailset"));
    }
}

TEST_F(LevelRulesTest, DivingStraightIntoTheMountainCrashes) {
    // Level 3 has no tutorial to freeze the dive; the stick is held forward from the launch on.
    start(3, R"({"t": 6, "axis": "Vertical", "value": 1})");
    // The player stops both on landing and on crashing, so the ground flag below has to be false
    // to prove a crash.
    ASSERT_TRUE(runWhileNot([&] { return player().Isstop; }, 30.0)) << "the player came to rest without a crash";
    EXPECT_FALSE(player().Isground);
    runFor(2.1);
    EXPECT_TRUE(active("Canvas/Levelfailset"));
}

TEST_F(LevelRulesTest, FinishWithOneRingShortFailsWithExactTargetsCompletes) {
    // One ring short comes first, then the exact target; the level is started afresh for each, so
    // the failed finish leaves nothing behind for the second.
    for (int shortBy : {1, 0}) {
        SCOPED_TRACE(shortBy);
        start(1);
        launch();
        ASSERT_TRUE(hasDetectors()) << "the player has no crash detectors";
        // Sets the count directly instead of flying the rings. It must come after the launch and
        // before the finish, where it is compared with the target.
        UIcontrol::Collectedcirclecount = UIcontrol::Targetcirclecount - shortBy;
        placePlayer(find("Course/Finish").transform().position() - Vec3(0, 0, 8));
        ASSERT_TRUE(runWhileNot([&] { return hud().Stoptimer; }, 1.0)) << "the finish was not reached";
        runFor(2.1);
        // Each case checks both panels, so showing the right one together with the wrong one also
        // fails.
        EXPECT_EQ(active("Canvas/Levelcompleteset"), shortBy == 0);
        EXPECT_EQ(active("Canvas/Levelfailset"), shortBy == 1);
    }
}

}  // namespace
}  // namespace ws::test
