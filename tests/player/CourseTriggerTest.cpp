// Rings, save points, stunt markers and the finish, met by the player's crash
// detectors through real trigger contacts.
#include <ostream>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/camera/Camfollow.h"
#include "game/level/Helpscript.h"
#include "game/level/UIcontrol.h"
#include "game/player/Checkcrash.h"
#include "game/player/wing.h"
#include "tests/player/CourseFixture.h"

namespace ws::test {
namespace {

// For positions, in world units; angles are compared with a looser 0.01 degrees.
constexpr float kTol = 1e-3f;

// Where a player launched at `start` is after flying `z` along world z at the
// start dive angle of 15 degrees.
Vec3 onPath(const Vec3& start, float z) { return start + Vec3(0, -z * std::tan(glm::radians(15.0f)), z); }

// Spawns without launching, so the flight step is not running at first. Tests that need movement
// call fly or launch themselves, and the others place a volume right at the player.
class CourseTriggers : public CourseFixture {
protected:
    void SetUp() override { spawn(); }
};

TEST_F(CourseTriggers, RingCountsOnceAndHides) {
    const Vec3 start = player->transform().position();
    Object* first = volume("Ring1", "Checkpoint", onPath(start, 10), 1.0f);
    Object* second = volume("Ring2", "Checkpoint", onPath(start, 20), 1.0f);
    fly();
    runFor(0.75f);
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(played(3), "checkpoint");
    runFor(0.5f);
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 2);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(w->Isstop);

    // Passing the first ring's place again counts nothing.
    player->transform().setPosition(first->transform().position());
    // The hidden ring is inactive, so standing in its place brings no new contact.
    frames(2);
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 2);
}

TEST_F(CourseTriggers, RingMetByBothDetectorsInOneStepCountsOnce) {
    // Reaches the head and the body detector at once: the second contact is with a
    // ring that the first one already hid.
    Object* ring = volume("Ring", "Checkpoint", player->transform().position() + Vec3(0, 0, 1), 0.5f);
    // A single step, so both contacts come out of the same one. A count of 2 would mean that the
    // second contact ignored that the ring was already hidden.
    frames(1);
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 1);
    EXPECT_FALSE(ring->activeSelf());
}

// Unlike a ring, a save point stays active, so each new entry overwrites the stored player and
// camera poses.
TEST_F(CourseTriggers, SavePointTouchedTwiceRecordsTheLaterPose) {
    Transform& cam = camera->transform();
    cam.setPosition(Vec3(1, 2, 3));
    cam.setEulerAngles(Vec3(10, 20, 0));
    Object* save = volume("Save", "Savepoint", player->transform().position(), 3.0f);
    frames(1);
    EXPECT_TRUE(math::nearlyEqual(UIcontrol::Savepos, Vec3(0, 100, 0)));
    EXPECT_TRUE(math::nearlyEqual(UIcontrol::Savecampos, Vec3(1, 2, 3)));

    // Out of the volume, then back into it elsewhere with everything turned.
    player->transform().setPosition(Vec3(0, 100, 50));
    // This step lets the touch end at 50 units away. Without it the player would seem never to
    // have left the volume, and coming back would be no new entry.
    frames(1);
    // About 2.2 units from the centre, inside the radius of 3, yet far enough from the first spot
    // to tell the two records apart.
    player->transform().setPosition(Vec3(2, 100, 1));
    player->transform().setEulerAngles(Vec3(0, 40, 0));
    cam.setPosition(Vec3(-4, 5, 6));
    cam.setEulerAngles(Vec3(15, 250, 0));
    frames(1);

    EXPECT_TRUE(save->activeSelf());
    EXPECT_FALSE(w->Isstop);
    EXPECT_NEAR(glm::distance(UIcontrol::Savepos, Vec3(2, 100, 1)), 0.0f, kTol);
    EXPECT_NEAR(glm::distance(UIcontrol::Saverot, Vec3(0, 40, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(UIcontrol::Savecampos, Vec3(-4, 5, 6)), 0.0f, kTol);
    EXPECT_NEAR(glm::distance(UIcontrol::Savecamrot, Vec3(15, 250, 0)), 0.0f, 0.01f);
}

TEST_F(CourseTriggers, StuntMarkerHidesAndOpensAFreshStuntWindow) {
    // Starts from a half-used window, so that the reset to 0 and to a full gauge can be seen.
    w->Stunticontime = 2.5f;
    stuntFill->setFillAmount(0.2f);
    Object* marker = volume("Marker", "Stunts", player->transform().position());
    frames(1);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(stuntSet->activeSelf());
    EXPECT_FALSE(w->Isstop);
    // The flight step is not running yet, so the window has not started counting.
    EXPECT_EQ(w->Stunticontime, 0.0f);
    EXPECT_EQ(stuntFill->fillAmount(), 1.0f);
}

TEST_F(CourseTriggers, StuntMarkerMovesOnlyTheLevelTwoTutorialFromItsFirstStep) {
    // Just level 2 at step 0 advances. A tutorial already at step 1 stays there, and level 1 does
    // not react.
    struct Case {
        int level, before, after;
    } cases[] = {{2, 0, 1}, {2, 1, 1}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " step " << c.before);
        Object* tutorialObj = engine.createObject("Tutorial");
        auto* tutorial = tutorialObj->addComponent<Helpscript>();
        // Disabled so that its own update cannot change Helpcount; what moves it is the marker
        // contact.
        tutorial->setEnabled(false);
        tutorial->Levelnumber = c.level;
        tutorial->Helpcount = c.before;
        Object* marker = volume("Marker", "Stunts", player->transform().position());
        frames(1);
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_EQ(tutorial->Helpcount, c.after);
        // The tutorial's hint may have frozen the game.
        engine.time().setTimeScale(1);
        // The next case builds its own tutorial and marker at the same place, so this pair is
        // removed and one step runs in between.
        engine.destroy(tutorialObj);
        engine.destroy(marker);
        frames(1);
    }
}

struct FinishCase {
    int targetRings, targetStunts, rings, stunts;
    bool completes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it in failure
// messages, so it has to stay in the namespace of FinishCase.
void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.rings << "/" << c.targetRings << " rings, " << c.stunts << "/" << c.targetStunts << " stunts";
}

// The base fixture is already a test class, so WithParamInterface adds just GetParam;
// TestWithParam would bring in a second test base.
class FinishResult : public CourseTriggers, public ::testing::WithParamInterface<FinishCase> {};

// Reaching the finish plays the completion clip at once if both targets are met, but the result
// screen waits two seconds. The body keeps flying until then and turns kinematic when the screen
// opens, whichever screen it is.
TEST_P(FinishResult, OpensTheCompleteScreenOnlyWithBothTargetsMetTwoSecondsLater) {
    const FinishCase& c = GetParam();
    UIcontrol::Targetcirclecount = c.targetRings;
    UIcontrol::Targetstutncount = c.targetStunts;
    UIcontrol::Collectedcirclecount = c.rings;
    UIcontrol::Collectedstuntcount = c.stunts;
    launch();
    volume("Finish", "Finishpoint", player->transform().position(), 1.0f);
    frames(1);
    EXPECT_EQ(played(6), c.completes ? "complete" : "");

    // With the step above this makes 1.92 s, just short of the delay; the 0.2 s below brings it to
    // 2.12 s.
    runFor(1.9f);
    EXPECT_FALSE(levelComplete->activeSelf());
    EXPECT_FALSE(levelFail->activeSelf());
    EXPECT_FALSE(body->isKinematic());
    runFor(0.2f);
    EXPECT_EQ(levelComplete->activeSelf(), c.completes);
    EXPECT_EQ(levelFail->activeSelf(), !c.completes);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(w->Isstop);
}

// In order: both targets met exactly, a ring short, a stunt short, no targets at all, and both
// exceeded. Targets are minimums, so 5 rings of 2 still complete.
INSTANTIATE_TEST_SUITE_P(Targets, FinishResult,
                         ::testing::Values(FinishCase{3, 2, 3, 2, true}, FinishCase{3, 2, 2, 2, false},
                                           FinishCase{3, 2, 3, 1, false}, FinishCase{0, 0, 0, 0, true},
                                           FinishCase{2, 1, 5, 4, true}));

TEST_F(CourseTriggers, FinishOpensTheCanopyHidesDetectorsAndControlsAndStopsTheClock) {
    // Arriving in the first-person view with the goggles on.
    Object* fpsAnchor = engine.createObject("Fpsanchor");
    // The camera, goggles and controls are first put in the state opposite to what the finish must
    // leave, so none of the checks below can pass by default.
    camera->transform().setParent(&fpsAnchor->transform(), true);
    camera->Camviewvalue = 2;
    hud->Goggleset->setActive(true);
    controls->setActive(true);
    launch();
    volume("Finish", "Finishpoint", player->transform().position(), 1.0f);
    frames(1);

    EXPECT_EQ(w->Flycount, 0);
    EXPECT_TRUE(triggerSet("Parachute"));
    // With the detectors inactive, later contacts no longer reach the crash and counting code,
    // which the second half of this test relies on.
    for (const Ref<Object>& d : w->Checkcrashobjs) EXPECT_FALSE(d->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(camera->Camviewvalue, 1);
    EXPECT_EQ(camera->transform().parent(), nullptr);
    EXPECT_FALSE(hud->Goggleset->activeSelf());
    EXPECT_TRUE(hud->Stoptimer);
    EXPECT_FALSE(w->Isstop);

    // The descent goes on and nothing it meets counts or crashes.
    const Vec3 before = player->transform().position();
    // The ring surrounds the player and the rock lies 3 units ahead in z, so both would be met if
    // detectors were still active.
    Object* ring = volume("Ring", "Checkpoint", before, 2.0f);
    rock("Rock", onPath(before, 3), 1.0f);
    runFor(0.5f);
    EXPECT_FALSE(w->Isstop);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 0);
    // Shows that the player is still moving, so the quiet results above do not come from a player
    // that simply stopped.
    EXPECT_GT(glm::distance(player->transform().position(), before), 0.1f);
}

}  // namespace
}  // namespace ws::test
