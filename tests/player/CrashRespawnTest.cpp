// Crashes into the course, the crash camera, the fail screen and the respawn at
// the save pose; and the layers that keep a landing on the meadow from crashing.
#include <cmath>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/Camfollow.h"
#include "game/level/UIcontrol.h"
#include "game/player/Checkcrash.h"
#include "game/player/wing.h"
#include "tests/player/CourseFixture.h"

namespace ws::test {
namespace {

// Tolerance for positions and velocities; the angle checks below use 0.01 degrees instead.
constexpr float kTol = 1e-3f;

class CrashAndRespawn : public CourseFixture {
protected:

    // The ragdoll's limb; a crash lets it out of the model's hierarchy.
    Object* limb() const { return &w->Ragdolls.at(0)->object(); }
    // The crash camera works on this child of the camera rig, so tests read its local position and
    // not that of the rig.
    Object* offset() const { return camera->Playercamobj.get(); }
    // Steps until the player is stopped, at most `seconds`; the steps taken.
    int flyUntilCrash(float seconds) {
        int n = 0;
        // The quotient is cut to whole steps, so 1.5 s allows 75 of them. The flag is tested
        // before a step is taken, so a player who is already stopped gives 0.
        while (!w->Isstop && n < static_cast<int>(seconds / kStep)) {
            frames(1);
            ++n;
        }
        return n;
    }
    // A save pose recorded by flying through a save point where the player is now.
    void recordSavePose() {
        // Centred on the player, so the overlap exists in the very next step, without any flying.
        Object* save = volume("Save", "Savepoint", player->transform().position(), 0.5f);
        frames(1);
        // A zero Savepos stands for no recorded pose, so the player must not be at the origin
        // here. A failed assertion leaves this helper alone; the calling test goes on.
        ASSERT_FALSE(math::nearlyEqual(UIcontrol::Savepos, Vec3(0)));
        // Removed before the test flies on, so that the volume cannot record another pose later.
        engine.destroy(save);
        frames(1);
    }
    void crashIntoRock() {
        // One unit along world z, whatever the player's heading, and near enough to be touched
        // within a single frame.
        rock("Rock", player->transform().position() + Vec3(0, 0, 1), 0.5f);
        frames(1);
        ASSERT_TRUE(w->Isstop);
    }
};

// The slope begins at the distance where the other obstacles stand, but it fills the whole way
// ahead and needs no aiming at the dive path.
Object* mountain(Engine& engine) {
    // A slope of about 70 degrees rising from z = 10.
    Object* o = engine.createObject("Terrain");
    o->transform().setPosition(Vec3(-50, 0, 10));
    HeightfieldShape h;
    h.columns = 101;
    h.rows = 41;
    // Heights go in row by row, 41 x 101 = 4141 values. All of a row has one height, from 0 in row
    // 0 to 120 in row 40, so the slope rises along z alone.
    for (int z = 0; z < h.rows; ++z)
        for (int x = 0; x < h.columns; ++x) h.heights.push_back(3.0f * static_cast<float>(z));
    o->addComponent<TerrainCollider>()->setHeights(std::move(h));
    return o;
}

// The capsule is narrow but 30 high, so a hit depends on the player's line and hardly on the exact
// height of the dive path.
Object* tree(Engine& engine, const Vec3& at) {
    Object* o = engine.createObject("Pine");
    o->setTag("Tree");
    o->transform().setPosition(at);
    auto* c = o->addComponent<CapsuleCollider>();
    c->setRadius(0.5f);
    c->setHeight(30.0f);
    return o;
}

enum class Obstacle { Terrain, Rock, Tree };

// GoogleTest finds this through the namespace of the type, so it has to stay beside the enum;
// failures then name the obstacle instead of printing a number.
void PrintTo(Obstacle o, std::ostream* os) {
    *os << (o == Obstacle::Terrain ? "mountain terrain" : o == Obstacle::Rock ? "rock" : "tree");
}

// The fixture is built anew for each parameter, so the obstacles never share a level.
class HeadOn : public CrashAndRespawn, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(HeadOn, CrashesAndFailsTwoSecondsLater) {
    spawn(Vec3(0, 20, 0));
    // On the dive path 10 units ahead.
    const Vec3 ahead(0, 20 - 10 * std::tan(glm::radians(15.0f)), 10);
    // The point ahead lies at y = 20 - 10 * tan(15 degrees), about 17.32, which fits the starting
    // dive angle of 15. The terrain has no use for it.
    switch (GetParam()) {
    case Obstacle::Terrain: mountain(engine); break;
    case Obstacle::Rock: rock("Rock", ahead); break;
    case Obstacle::Tree: tree(engine, ahead); break;
    }
    // Shown explicitly, so that finding the controls hidden further down proves the crash hid
    // them.
    controls->setActive(true);
    fly();
    flyUntilCrash(1.5f);
    ASSERT_TRUE(w->Isstop);
    // The obstacles begin near z = 10; a stop far beyond that would mean the player had passed
    // through.
    EXPECT_LT(player->transform().position().z, 16.0f);

    // Limp, hidden and silent, the fail screen not yet up.
    EXPECT_TRUE(limb()->getComponent<RigidBody>()->useGravity());
    EXPECT_TRUE(limb()->getComponent<Collider>()->enabled());
    EXPECT_FALSE(anim->enabled());
    for (const Ref<Object>& d : w->Checkcrashobjs) EXPECT_FALSE(d->activeSelf());
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(wingEntry(i).activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(played(8), "hit");

    // The two waits enclose the delay: nothing at 1.9 s, the fail screen by 2.1 s. Until then the
    // body and the limb can still move, and afterwards both are kinematic.
    runFor(1.9f);
    EXPECT_FALSE(levelFail->activeSelf());
    EXPECT_FALSE(body->isKinematic());
    runFor(0.2f);
    EXPECT_TRUE(levelFail->activeSelf());
    EXPECT_FALSE(levelComplete->activeSelf());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(limb()->getComponent<RigidBody>()->isKinematic());
}

INSTANTIATE_TEST_SUITE_P(Obstacles, HeadOn, ::testing::Values(Obstacle::Terrain, Obstacle::Rock, Obstacle::Tree));

TEST_F(CrashAndRespawn, CrashZeroesTheBodyAndIgnoresEveryLaterContact) {
    spawn();
    fly();
    frames(3);
    // Without real speed beforehand, the zero velocity after the crash would prove nothing.
    ASSERT_GT(glm::length(body->velocity()), 1.0f);
    // Ahead of the body detector and the head at once: two contacts in one step.
    rock("Rock", player->transform().position() + Vec3(0, 0, 1), 0.5f);
    frames(1);
    ASSERT_TRUE(w->Isstop);
    EXPECT_EQ(glm::length(body->velocity()), 0.0f);
    EXPECT_EQ(glm::length(body->angularVelocity()), 0.0f);
    // Each detector schedules the fail screen on itself, so the sum tells whether one contact or
    // both were acted on. A sum of 2 would mean that the second contact was not ignored.
    const int scheduled = (detector(0).isInvoking("Showlevelfail") ? 1 : 0) +
                          (detector(1).isInvoking("Showlevelfail") ? 1 : 0);
    EXPECT_EQ(scheduled, 1);

    // Even with the detectors shown again, nothing counts or crashes while stopped.
    w->Enablecrashobjs();
    // Both volumes surround the player, so contacts are certain in the next step; the stopped
    // state is what must keep them from counting.
    Object* ring = volume("Ring", "Checkpoint", player->transform().position(), 2.0f);
    Object* finish = volume("Finish", "Finishpoint", player->transform().position(), 2.0f);
    frames(1);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 0);
    EXPECT_FALSE(hud->Stoptimer);
    EXPECT_TRUE(finish->activeSelf());
    // Unequal flags mean that exactly one call is still pending: the later contacts neither added
    // a second nor cancelled the first.
    EXPECT_NE(detector(0).isInvoking("Showlevelfail"), detector(1).isInvoking("Showlevelfail"));
}

TEST_F(CrashAndRespawn, CrashCameraPullsBackInTheChaseViewAndKeepsTheFirstPersonOffset) {
    spawn();
    // Both cases start from z = 2. View 1 must move the offset back to -5, view 2 must leave it at
    // 2, and each has its own near clip distance.
    struct Case {
        int view;
        Vec3 offset;
        float nearClip;
    } cases[] = {{1, Vec3(0.5f, 1.5f, -5), 0.3f}, {2, Vec3(0.5f, 1.5f, 2), 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Crashnow does nothing for a stopped player, so the flag left by the previous case has to
        // be cleared first.
        w->Isstop = false;
        camera->Camviewvalue = c.view;
        offset()->transform().setLocalPosition(Vec3(0.5f, 1.5f, 2));
        // Neither case expects 1.0, so the crash itself must have set the value that is read
        // afterwards.
        lens->setNearClipPlane(1.0f);
        w->Crashnow();
        EXPECT_TRUE(w->Isstop);
        EXPECT_NEAR(glm::distance(offset()->transform().localPosition(), c.offset), 0.0f, kTol);
        EXPECT_EQ(lens->nearClipPlane(), c.nearClip);
    }
    // Stopped already: a second crash changes nothing.
    offset()->transform().setLocalPosition(Vec3(0, 0, 9));
    // View 1 would pull the offset back to -5; the 9 that remains shows that the call returned
    // without acting.
    camera->Camviewvalue = 1;
    w->Crashnow();
    EXPECT_EQ(offset()->transform().localPosition().z, 9.0f);
}

TEST_F(CrashAndRespawn, RespawnRestoresThePoseAndTheCameraButNotTheFlightValues) {
    spawn();
    // The player has not been launched, so this pose holds through the frames until the save point
    // records it.
    player->transform().setPosition(Vec3(5, 50, 7));
    player->transform().setEulerAngles(Vec3(0, 30, 0));
    camera->transform().setPosition(Vec3(1, 52, 0));
    camera->transform().setEulerAngles(Vec3(10, 20, 0));
    frames(1);
    recordSavePose();

    // Flown on, with the parachute open, into the first-person view, and crashed.
    fly();
    runFor(0.5f);
    w->Enableparachutenow();
    Object* fpsAnchor = engine.createObject("Fpsanchor");
    // The respawn has to undo this parenting as well as restore the pose, which is why the parent
    // is checked for null below.
    camera->transform().setParent(&fpsAnchor->transform(), true);
    camera->transform().setPosition(Vec3(40, 10, 90));
    camera->Camviewvalue = 2;
    hud->Goggleset->setActive(true);
    crashIntoRock();
    // Past the two-second delay, so the fail screen is up and the bodies are kinematic: the
    // respawn starts from the complete end state of a crash.
    runFor(2.1f);
    ASSERT_TRUE(levelFail->activeSelf());
    // What the flight had reached when it stopped.
    w->val = 40;
    // Set by hand while the player is stopped, so no flight step can alter the values before they
    // are compared. Assignspeed stays well below Speed, which leaves the ramp room to go on at the
    // end.
    w->Speed = 10000;
    w->Addrot = Vec3(0, 12, 0);
    w->Assignspeed = 7000;
    w->Boosterincrementvalue = 33;
    w->Isbooster = true;
    w->Boostervalue = 1.3f;

    // No frame runs between this call and the half-second wait, so the checks up to there see what
    // the reset does at once.
    w->Savepointreset();
    EXPECT_NEAR(glm::distance(player->transform().position(), Vec3(5, 50, 7)), 0.0f, kTol);
    EXPECT_NEAR(glm::distance(player->transform().eulerAngles(), Vec3(0, 30, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(camera->transform().position(), Vec3(1, 52, 0)), 0.0f, kTol);
    EXPECT_NEAR(glm::distance(camera->transform().eulerAngles(), Vec3(10, 20, 0)), 0.0f, 0.01f);
    EXPECT_EQ(camera->transform().parent(), nullptr);
    // The camera does not follow yet; that comes back together with the end of the stop, half a
    // second later.
    EXPECT_FALSE(camera->Isfollow);
    EXPECT_EQ(camera->Camviewvalue, 1);
    EXPECT_EQ(lens->nearClipPlane(), 0.3f);
    EXPECT_NEAR(glm::distance(offset()->transform().localPosition(), Vec3(0, 3, 0)), 0.0f, kTol);
    EXPECT_FALSE(hud->Goggleset->activeSelf());

    // The flight values must come through unchanged, or the flight would go on with another speed,
    // heading or booster state.
    EXPECT_EQ(w->val, 40.0f);
    EXPECT_NEAR(glm::distance(w->Addrot, Vec3(0, 12, 0)), 0.0f, kTol);
    EXPECT_EQ(w->Assignspeed, 7000.0f);
    EXPECT_EQ(w->Boosterincrementvalue, 33.0f);
    EXPECT_TRUE(w->Isbooster);
    EXPECT_EQ(w->Boostervalue, 1.3f);

    // The parachute was open at the crash, yet the respawn returns to air mode 1, the one the
    // flight step acts on.
    EXPECT_EQ(w->Flycount, 1);
    EXPECT_TRUE(wingEntry(6).activeSelf());
    EXPECT_TRUE(wingEntry(7).activeSelf());
    EXPECT_TRUE(find("Player/Chute")->transform().localScale().x > 0.5f);
    // Everything the crash switched is put back: detectors, animator, limb, body and controls.
    for (const Ref<Object>& d : w->Checkcrashobjs) EXPECT_TRUE(d->activeSelf());
    EXPECT_TRUE(anim->enabled());
    EXPECT_FALSE(limb()->getComponent<RigidBody>()->useGravity());
    EXPECT_FALSE(limb()->getComponent<Collider>()->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(body->interpolate());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_NEAR(glm::distance(find("Parent")->transform().eulerAngles(), Vec3(0)), 0.0f, 0.01f);
    // The probe is set to 30 degrees although val keeps its 40.
    EXPECT_NEAR(find("Parent/Direction")->transform().eulerAngles().x, 30.0f, 0.01f);

    // Still stopped for half a second: the body falls, nothing steers it, contacts pass.
    body->setUseGravity(true);
    Object* ring = volume("Ring", "Checkpoint", player->transform().position(), 3.0f);
    // 24 steps, just short of the half second; the 2 steps further down carry the total to 0.52 s,
    // just past it.
    runFor(0.48f);
    EXPECT_TRUE(w->Isstop);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_EQ(w->Assignspeed, 7000.0f);
    // Ordinary gravity gives about -4.7 after 0.48 s, so -3 leaves a margin while still proving a
    // fall.
    EXPECT_LT(body->velocity().y, -3.0f);
    EXPECT_NEAR(body->velocity().z, 0.0f, kTol);
    runFor(0.04f);
    EXPECT_FALSE(w->Isstop);
    EXPECT_TRUE(camera->Isfollow);
    frames(1);
    // One flight step since the restart, hence one increment of 50 on the 7000 that was kept.
    EXPECT_EQ(w->Assignspeed, 7050.0f);
}

TEST_F(CrashAndRespawn, RespawnWithoutASavePoseDoesNothing) {
    spawn();
    fly();
    crashIntoRock();
    w->Savepointreset();
    // Longer than the half-second restart delay, so a restart scheduled by mistake would have
    // cleared Isstop by now.
    runFor(1.0f);
    EXPECT_TRUE(w->Isstop);
    EXPECT_FALSE(anim->enabled());
    for (const Ref<Object>& d : w->Checkcrashobjs) EXPECT_FALSE(d->activeSelf());
    EXPECT_FALSE(w->isInvoking("Startnow"));
}

TEST_F(CrashAndRespawn, CrashDuringAStuntThenRespawnFliesAgain) {
    spawn();
    recordSavePose();
    fly();
    // A high limit keeps the speed ramp from ending before the last check, which counts its
    // increments.
    w->Speed = 10000;
    runFor(0.2f);
    w->Stuntnow();
    ASSERT_TRUE(w->Isstuntnow);
    crashIntoRock();

    w->Savepointreset();
    // The flight step does not run while this flag is up, so a respawn that left it set would
    // never fly again.
    EXPECT_FALSE(w->Isstuntnow);
    EXPECT_FALSE(body->interpolate());
    runFor(0.52f);
    ASSERT_FALSE(w->Isstop);
    const float speed = w->Assignspeed;
    // Ten steps of 50 each give the 500 expected below.
    frames(10);
    // The flight step runs again: speed ramps and the body goes along the probe.
    EXPECT_EQ(w->Assignspeed, speed + 500);
    // The velocity was set from the direction the probe had before its latest turn, so the two may
    // differ a little; 0.99 allows about 8 degrees.
    const Vec3 dir = find("Parent/Direction")->transform().forward();
    EXPECT_GT(glm::dot(glm::normalize(body->velocity()), dir), 0.99f);
}

// The name goes to the ground object and also decides how much is checked; crashes is the expected
// result.
struct Landing {
    const char* name;
    int layer;
    bool crashes;
};

void PrintTo(const Landing& c, std::ostream* os) { *os << c.name << " on layer " << c.layer; }

class LandingOn : public CrashAndRespawn, public ::testing::WithParamInterface<Landing> {};

// The detectors share layer 8 with the landing ground, and layer 8 never meets
// itself; the hull and the ground probe sit on layer 9, which meets it.
TEST_P(LandingOn, ShallowLandingSlidesOnTheLandingGroundWithoutACrash) {
    const Landing& c = GetParam();
    spawn(Vec3(0, 2, 0));
    PhysicsSystem& physics = PhysicsSystem::of(engine);
    EXPECT_FALSE(physics.layersCollide(8, 8));
    EXPECT_TRUE(physics.layersCollide(8, 9));

    Object* meadow = engine.createObject(c.name);
    meadow->setLayer(c.layer);
    // The box is 1 thick and centred at y = -0.5, so its top lies at y = 0. Along z it reaches
    // from -10 to 130, so there is ground below the player from the start.
    meadow->transform().setPosition(Vec3(0, -0.5f, 60));
    meadow->addComponent<BoxCollider>()->setSize(Vec3(40, 1, 140));
    fly();
    runFor(1.5f);
    EXPECT_EQ(w->Isstop, c.crashes);
    // After a crash there is no slide to measure, and for the ramp the absence of a crash is all
    // that is checked.
    if (c.crashes || std::string(c.name) == "Ramp") return;

    EXPECT_TRUE(w->Isground);
    const Vec3 p = player->transform().position();
    EXPECT_NEAR(p.y, 0.45f, 0.1f);
    EXPECT_GT(p.z, 15.0f);
    EXPECT_GT(body->velocity().z, 1.0f);
    // Longer than the two-second fail delay, so a crash at the touchdown would have brought up the
    // fail screen by now.
    runFor(2.5f);
    EXPECT_FALSE(w->Isstop);
    EXPECT_FALSE(levelFail->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, LandingOn,
                         ::testing::Values(Landing{"Ground", Checkcrash::kLandingLayer, false},
                                           Landing{"Ramp", Checkcrash::kLandingLayer, false},
                                           // The same landing on the default layer is a crash: the
                                           // layers, not the detectors' shape, keep the meadow safe.
                                           Landing{"Ground", 0, true}));

}  // namespace
}  // namespace ws::test
