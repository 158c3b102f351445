/*
 * Checks what the flight step does to leans, dive angle, heading, speed, gauges and ground motion.
 * Most tests set the state by hand, run a counted number of 0.02 s frames and read the state back.
 * SetUp spawns and launches the player, so a test begins in flight with the stick at rest. Held
 * steering adds the same amount in each step, which makes the expected values simple products,
 * such as 50 steps of 0.5 for 25 degrees. The frame counts are therefore part of the expectations
 * and cannot be changed alone.
 */
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"
#include "tests/player/FlightFixture.h"

namespace ws::test {
namespace {

// Reads the player's velocity in the same physics step, right after the flight step set it.
class VelocityProbe : public Component {
public:
    // Must be set before the next physics step, because the callback reads through it.
    Ref<RigidBody> body;
    Vec3 seen{0.0f};
    void onPhysicsStep() override { seen = body->velocity(); }
};

// The order here is also the order of the names in the text that raisedLeans builds.
constexpr const char* kLeans[] = {"Fly", "Leftlean", "Rightlean", "Uplean", "Downlean"};

class FlightStep : public FlightFixture {
protected:
    void SetUp() override {
        spawn();
        launch();
    }
    // Joins the raised flags with commas, so comparing with a single name also proves that no
    // other flag is up; an empty text means none.
    std::string raisedLeans() const {
        std::string out;
        for (const char* name : kLeans)
            if (animBool(name)) out += std::string(out.empty() ? "" : ",") + name;
        return out;
    }
    Vec3 wingScale(int i) const { return wingEntry(i).transform().localScale(); }
};

// The wings begin with the scales of a lean, so the return to 1 is visible as the work of the rest
// pose.
TEST_F(FlightStep, StickAtRestRaisesTheRestPoseOnceAndHoldsTheCameraRate) {
    wingEntry(0).transform().setLocalScale(Vec3(1, 0.7f, 0.7f));
    wingEntry(1).transform().setLocalScale(Vec3(1, 0.65f, 0.65f));
    // The value is shared by the class, so this start depends on the reset in the fixture's
    // constructor.
    ASSERT_EQ(wing::_camdownvalue, 1.5f);

    frames(1);
    EXPECT_EQ(raisedLeans(), "Fly");
    EXPECT_EQ(wingScale(0), Vec3(1));
    EXPECT_EQ(wingScale(1), Vec3(1));
    EXPECT_EQ(flightClip(), "fly0");
    EXPECT_EQ(wing::_camdownvalue, 2.5f);

    // Later steps at rest change nothing: the sound is not restarted, the pose stays.
    markFlightClip();
    // Unlike the pose and the sound, the camera rate is written again at rest: 2.51 goes back to
    // 2.5, while the wing scale of 2 is left alone.
    wing::_camdownvalue = 2.51f;
    wingEntry(0).transform().setLocalScale(Vec3(2));
    frames(3);
    EXPECT_EQ(raisedLeans(), "Fly");
    EXPECT_EQ(flightClip(), "marker");
    EXPECT_EQ(wingScale(0), Vec3(2));
    EXPECT_EQ(wing::_camdownvalue, 2.5f);
    EXPECT_EQ(w->val, 15.0f);
}

// The axis with the larger magnitude decides, so (0.2, 0.5) is a Downlean. Equal magnitudes raise
// nothing, and neither does a value exactly at the threshold.
TEST_F(FlightStep, LeansFollowTheLargerAxisBeyondTheThreshold) {
    const float d = w->diff;
    struct Case {
        float h, v;
        const char* lean;  // "" for none
        Vec3 scale0, scale1;
        float camdown;  // 1 = unchanged
        const char* clip;
    } cases[] = {
        {-0.5f, 0.0f, "Leftlean", Vec3(1, 0.7f, 0.7f), Vec3(3), 1, "fly1"},
        {0.5f, 0.1f, "Rightlean", Vec3(3), Vec3(1, 0.7f, 0.7f), 1, "fly1"},
        {0.0f, -0.5f, "Uplean", Vec3(3), Vec3(3), 2.5f, "fly0"},
        {0.2f, 0.5f, "Downlean", Vec3(1, 0.65f, 0.65f), Vec3(1, 0.65f, 0.65f), 2.51f, "fly1"},
        {0.4f, 0.4f, "", Vec3(3), Vec3(3), 1, "marker"},
        {-0.4f, 0.4f, "", Vec3(3), Vec3(3), 1, "marker"},
        {d, 0.0f, "", Vec3(3), Vec3(3), 1, "marker"},
        {-d, 0.0f, "", Vec3(3), Vec3(3), 1, "marker"},
        {0.0f, d, "", Vec3(3), Vec3(3), 1, "marker"},
        {0.0f, -d, "", Vec3(3), Vec3(3), 1, "marker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "H " << c.h << " V " << c.v);
        // Clears the lean of the previous case; otherwise a flag still raised would keep the next
        // one from starting afresh.
        w->Resetall();
        // No lean sets a scale of 3, so a wing still at 3 was not touched. The camera rate of 1
        // and the marker clip serve the same purpose.
        wingEntry(0).transform().setLocalScale(Vec3(3));
        wingEntry(1).transform().setLocalScale(Vec3(3));
        wing::_camdownvalue = 1;
        markFlightClip();
        holdSteering(c.h, c.v);
        frames(1);
        EXPECT_EQ(raisedLeans(), c.lean);
        EXPECT_EQ(wingScale(0), c.scale0);
        EXPECT_EQ(wingScale(1), c.scale1);
        EXPECT_EQ(wing::_camdownvalue, c.camdown);
        EXPECT_EQ(flightClip(), c.clip);

        // Held: the lean is already raised, so nothing restarts.
        markFlightClip();
        frames(1);
        EXPECT_EQ(raisedLeans(), c.lean);
        EXPECT_EQ(flightClip(), "marker");
    }
}

TEST_F(FlightStep, LeansStaySilentWhileBoosting) {
    // Boosting holds back the sound but not the lean itself.
    w->Isbooster = true;
    markFlightClip();
    holdSteering(0.5f, 0.0f);
    frames(1);
    EXPECT_EQ(raisedLeans(), "Rightlean");
    EXPECT_EQ(flightClip(), "marker");

    // No return to the rest pose while boosting either.
    holdSteering(0.0f, 0.0f);
    frames(1);
    EXPECT_EQ(raisedLeans(), "Rightlean");
}

// All amounts are halves, which a float holds exactly, so exact comparison works here.
TEST_F(FlightStep, DiveAngleClimbsToNinetyAndSettlesAtTwentyFive) {
    Object* probe = find("Parent/Direction");
    ASSERT_NE(probe, nullptr);
    // At rest the angle falls toward 25 but is not raised to it, so it stays at its starting 15.
    frames(5);
    EXPECT_EQ(w->val, 15.0f);

    holdSteering(0.0f, 0.5f);
    frames(1);
    EXPECT_EQ(w->val, 15.5f);
    // 15.5 + 49 * 0.5 = 40. The next 100 steps reach 90 exactly, and 20 more show that it stops
    // there.
    frames(49);
    EXPECT_EQ(w->val, 40.0f);
    EXPECT_NEAR(probe->transform().eulerAngles().x, 40.0f, 1e-3f);
    frames(100);
    EXPECT_EQ(w->val, 90.0f);
    frames(20);
    EXPECT_EQ(w->val, 90.0f);

    holdSteering(0.0f, 0.0f);
    frames(1);
    EXPECT_EQ(w->val, 89.5f);
    // 89.5 - 129 * 0.5 = 25, the lower end of the return.
    frames(129);
    EXPECT_EQ(w->val, 25.0f);
    frames(50);
    EXPECT_EQ(w->val, 25.0f);
    EXPECT_NEAR(probe->transform().eulerAngles().x, 25.0f, 1e-3f);
}

TEST_F(FlightStep, HeadingIsClampedAroundTheInitialHeadingAfterEveryAddition) {
    holdSteering(0.5f, 0.0f);
    frames(200);  // 100 degrees asked for
    EXPECT_EQ(w->Addrot.y, 80.0f);
    // Steering back acts at once: no wound-up excess to unwind.
    holdSteering(-0.5f, 0.0f);
    // The stored heading is itself clamped, so one step back from 80 gives 79.5. Had the full 100
    // been kept, 40 steps would pass before the heading moved.
    frames(1);
    EXPECT_EQ(w->Addrot.y, 79.5f);
    holdSteering(-0.5f, 0.0f);
    frames(400);
    EXPECT_EQ(w->Addrot.y, -80.0f);
}

TEST_F(FlightStep, HeadingLimitsAreCentredOnTheSpawnHeading) {
    // The player from SetUp stays in the level; the members now refer to this second one, which
    // needs a launch of its own.
    spawn(Vec3(50, 100, 0), 30.0f);
    launch();
    EXPECT_NEAR(w->Initialroty, 30.0f, 1e-3f);
    holdSteering(0.5f, 0.0f);
    // 300 steps of 0.5 ask for 150 degrees, and the limit is 30 + 80 = 110.
    frames(300);
    EXPECT_NEAR(w->Addrot.y, 110.0f, 1e-3f);
    // The body turns toward the clamped heading.
    EXPECT_NEAR(player->transform().eulerAngles().y, 110.0f, 0.5f);
}

TEST_F(FlightStep, VerticalSteeringNeverPitchesTheBodyInWingsuitFlight) {
    holdSteering(0.0f, 0.5f);
    frames(60);
    EXPECT_EQ(w->Addrot.x, 0.0f);
    const Vec3 e = player->transform().eulerAngles();
    // Brings the angle into the range around zero before comparing: 359.9999 becomes -0.0001
    // instead of looking like a full turn.
    EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_TRUE(animBool("Downlean"));
}

// 9990 is still below the limit, so the whole 50 is added and the speed ends above it, at 10040.
// It is not cut back; later steps merely add nothing.
TEST_F(FlightStep, SpeedRampTestsBeforeAdding) {
    w->Assignspeed = 9990;
    frames(1);
    EXPECT_EQ(w->Assignspeed, 10040.0f);
    frames(3);
    EXPECT_EQ(w->Assignspeed, 10040.0f);
}

TEST_F(FlightStep, VelocityIsTheProbeDirectionTimesSpeedTimesBoosterTimesStep) {
    auto* probe = engine.createObject("Probe")->addComponent<VelocityProbe>();
    probe->body = body;
    frames(1);  // the probe takes its dive angle at the end of a step
    w->Assignspeed = 4000;
    w->Boostervalue = 1.3f;
    // Taken before the step, because the step flies along the direction the probe had at its start
    // and turns the probe afterwards.
    const Vec3 forward = find("Parent/Direction")->transform().forward();
    frames(1);
    // The ramp and the booster's decay of 0.02 come before the velocity is set, so the product
    // uses 4050 and 1.28: a speed of 4050 * 1.28 * 0.02 = 103.68.
    ASSERT_EQ(w->Assignspeed, 4050.0f);
    ASSERT_NEAR(w->Boostervalue, 1.28f, 1e-6f);
    EXPECT_EQ(w->_Direction, forward);
    // Compared exactly, so the factors must be multiplied in the same order as in the flight step;
    // another order could round differently.
    EXPECT_EQ(probe->seen, w->_Direction * w->Assignspeed * w->Boostervalue * kStep);
    // The probe is pitched down by the dive angle.
    EXPECT_LT(probe->seen.y, 0.0f);
}

// The refill comes first and the clamp second: 99.99 + 0.025 is cut to 100, and -5 + 0.025 is
// raised to 0. The gauge shows the clamped value divided by 100.
TEST_F(FlightStep, BoosterMeterRefillsAndIsClampedInTheSameStep) {
    struct Case {
        float before, after;
    } cases[] = {{0, 0.025f}, {50, 50.025f}, {99.99f, 100}, {150, 100}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        w->Boosterincrementvalue = c.before;
        frames(1);
        EXPECT_NEAR(w->Boosterincrementvalue, c.after, 1e-4f);
        EXPECT_NEAR(boosterFill->fillAmount(), c.after / 100, 1e-6f);
    }
    w->Boosterincrementvalue = 0;
    // 4000 steps of 0.025 fill the meter from empty, which is 80 seconds of flight.
    frames(4000);
    EXPECT_EQ(w->Boosterincrementvalue, 100.0f);
    EXPECT_EQ(boosterFill->fillAmount(), 1.0f);
}

TEST_F(FlightStep, StuntWindowDrainsOverItsLengthThenCloses) {
    stuntSet->setActive(true);
    w->Stunticontime = 0;
    // 75 steps are 1.5 s, half of the window's 3 s.
    frames(75);
    EXPECT_NEAR(w->Stunticontime, 1.5f, 1e-4f);
    EXPECT_NEAR(stuntFill->fillAmount(), 0.5f, 1e-4f);
    EXPECT_TRUE(stuntSet->activeSelf());
    // 151 steps make 3.02 s and the gauge is empty. The closing is checked one frame later, which
    // leaves room for rounding in the summed time.
    frames(76);
    EXPECT_NEAR(stuntFill->fillAmount(), 0.0f, 1e-3f);
    frames(1);
    EXPECT_FALSE(stuntSet->activeSelf());

    // A window of length 0 closes in the first step.
    w->Stunticontimevalue = 0;
    w->Stunticontime = 0;
    stuntSet->setActive(true);
    frames(1);
    EXPECT_FALSE(stuntSet->activeSelf());
}

TEST_F(FlightStep, StoredSteeringKeepsActingWhileTheJoystickIsOff) {
    // Full left on the pad against a stored value to the right, so the sign of the heading shows
    // which of them was used.
    pad->inputvector = Vec3(-1, 0, 0);  // ignored while the joystick is off
    holdSteering(0.25f, 0.0f);
    frames(10);
    EXPECT_NEAR(w->Addrot.y, 2.5f, 1e-4f);
    EXPECT_TRUE(animBool("Rightlean"));
}

TEST_F(FlightStep, JoystickReadingIsScaledByStepAndTwentyFive) {
    pad->inputvector = Vec3(-0.4f, 0, 0.8f);
    frames(1);
    // The factor is 0.02 * 25 = 0.5, so the pad's -0.4 and 0.8 become -0.2 and 0.4; the vertical
    // part is the larger and gives the Downlean.
    EXPECT_FLOAT_EQ(w->_Horizontal, -0.4f * kStep * 25);
    EXPECT_FLOAT_EQ(w->_Vertical, 0.8f * kStep * 25);
    EXPECT_TRUE(animBool("Downlean"));
}

TEST_F(FlightStep, OtherAirModesLeaveTheBodyAlone) {
    w->Flycount = 2;
    // Launching switched gravity off, so this velocity can change only if the flight step writes
    // it.
    body->setVelocity(Vec3(1, 2, 3));
    const float speed = w->Assignspeed;
    holdSteering(0.5f, 0.0f);
    frames(3);
    EXPECT_EQ(w->Assignspeed, speed);
    EXPECT_NEAR(glm::length(body->velocity() - Vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_EQ(raisedLeans(), "");  // no lean logic either
    EXPECT_EQ(w->val, 15.0f);
}

TEST_F(FlightStep, NothingRunsWhileWaitingStoppedOrInAStunt) {
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(state);
        // In each round one condition alone holds the step back: not yet started, then stopped,
        // then in a stunt.
        w->Isstartnow = state != 0;
        w->Isstop = state == 1;
        w->Isstuntnow = state == 2;
        w->Assignspeed = 100;
        w->Boosterincrementvalue = 10;
        frames(2);
        EXPECT_EQ(w->Assignspeed, 100.0f);
        EXPECT_EQ(w->Boosterincrementvalue, 10.0f);
    }
}

// Ground motion: the stick's vertical value decides between push and nothing.
TEST_F(FlightStep, GroundMotionNeedsAForwardOrAClearBackwardStick) {
    w->Isground = true;
    body->setUseGravity(false);
    // Any forward value counts, even 0.001, while backward has to go beyond -0.1; at -0.1 itself
    // the player neither turns nor is pushed.
    struct Case {
        float v;
        bool turns;
        float pushZ;  // sign of the velocity change along forward
    } cases[] = {{0.5f, true, 1}, {0.001f, true, 1}, {0.0f, false, 0}, {-0.05f, false, 0},
                 {-0.1f, false, 0}, {-0.2f, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        // Heading and velocity start from zero again, so the cases do not add up.
        player->transform().setRotation(math::identity());
        body->setVelocity(Vec3(0));
        holdSteering(0.1f, c.v);
        frames(2);
        const float heading = player->transform().eulerAngles().y;
        if (c.turns) {
            // Two steps of 0.1 * 200 * 0.02 = 0.4 degrees each, so 0.8 in all. With so small a
            // turn, the z velocity still shows the sign of the push.
            EXPECT_NEAR(heading, 2 * 0.1f * 200 * kStep, 1e-3f);
        } else {
            EXPECT_NEAR(heading, 0.0f, 1e-3f);
        }
        const float vz = body->velocity().z;
        if (c.pushZ > 0) {
            EXPECT_GT(vz, 0.0f);
        } else if (c.pushZ < 0) {
            EXPECT_LT(vz, 0.0f);
        } else {
            EXPECT_NEAR(vz, 0.0f, 1e-5f);
        }
        EXPECT_EQ(body->drag(), 0.0f);
    }

    // At speed 10 and more the push is skipped and the drag is 1.
    player->transform().setRotation(math::identity());
    // A speed of 12 lies above the limit of 10; the slower cases before it all kept a drag of 0.
    body->setVelocity(Vec3(0, 0, 12));
    holdSteering(0.0f, 0.5f);
    frames(1);
    EXPECT_EQ(body->drag(), 1.0f);
}

}  // namespace
}  // namespace ws::test
