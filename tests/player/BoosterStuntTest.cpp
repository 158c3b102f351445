/*
 * Drives the player's booster and stunts through the flight fixture, with the player already
 * spawned and launched. Tests set the public fields of `w` directly, call its methods or push key
 * events, then advance time with frames or runFor and check fields, gauge and animator. A boost
 * lasts 1 s plus 10 s times the gauge's fill, so the timed checks sit just before and just after
 * that moment.
 */
#include <set>
#include <string>

#include "engine/anim/AnimController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/player/wing.h"
#include "tests/player/FlightFixture.h"

namespace ws::test {
namespace {

class BoosterAndStunts : public FlightFixture {
protected:
    void SetUp() override {
        spawn();
        launch();
    }
    // One flight step shows the meter on the gauge, which the booster reads.
    void fillMeter(float meter) {
        // The step refills 0.025 before it updates the gauge, so the meter starts that much lower:
        // 49.975 becomes 50. A full meter goes in as it is and must still read 1.
        w->Boosterincrementvalue = meter == 100 ? 100 : meter - 0.025f;
        frames(1);
        ASSERT_NEAR(boosterFill->fillAmount(), meter / 100, 1e-6f);
    }
};

TEST_F(BoosterAndStunts, EmptyMeterGivesAOneSecondBoostForNothing) {
    w->Boosterincrementvalue = -1;  // clamped to 0 by the step
    frames(1);
    ASSERT_EQ(boosterFill->fillAmount(), 0.0f);
    w->Enableboosternow();
    EXPECT_TRUE(w->Isbooster);
    EXPECT_EQ(w->Boostertime, 0.0f);
    EXPECT_EQ(w->Boosterincrementvalue, 0.0f);
    EXPECT_TRUE(animBool("Boostnow"));
    EXPECT_EQ(flightClip(), "fly1");
    // 0.98 s is just inside the one second, and 0.04 s more is just past it.
    runFor(0.98f);
    EXPECT_TRUE(w->Isbooster);
    runFor(0.04f);
    EXPECT_FALSE(w->Isbooster);
    EXPECT_FALSE(animBool("Boostnow"));
}

// Time since the request adds up as 0.02 + 2 + 8 + 0.94 = 10.96 s, still boosting, and 11.02 s
// after the last 0.06, ended.
TEST_F(BoosterAndStunts, FullMeterCostsTenAtOnceAndBoostsForElevenSeconds) {
    fillMeter(100);
    w->Enableboosternow();
    EXPECT_EQ(w->Boostertime, 1.0f);
    EXPECT_EQ(w->Boosterincrementvalue, 90.0f);
    frames(1);
    // One step drains 0.2, so the remaining 90 lasts 450 steps, or 9 s, and runs out before the
    // boost does.
    EXPECT_NEAR(w->Boosterincrementvalue, 89.8f, 1e-4f);
    EXPECT_NEAR(w->Boostervalue, 1.01f, 1e-6f);

    // A second request while firing changes nothing, its delayed stop included.
    const float meter = w->Boosterincrementvalue;
    // Were the delayed stop scheduled anew here, the boost would outlast the check at 11.02 s.
    w->Enableboosternow();
    EXPECT_EQ(w->Boosterincrementvalue, meter);
    EXPECT_EQ(w->Boostertime, 1.0f);

    runFor(2.0f);
    EXPECT_EQ(w->Boostervalue, 1.5f);
    runFor(8.0f);  // 450 steps drain 90: the meter stops at 0
    EXPECT_EQ(w->Boosterincrementvalue, 0.0f);
    EXPECT_TRUE(w->Isbooster);
    runFor(0.94f);
    EXPECT_TRUE(w->Isbooster);
    runFor(0.06f);
    EXPECT_FALSE(w->Isbooster);

    // Afterwards the factor falls by one step length per step to exactly 1, and stays.
    const float factor = w->Boostervalue;
    // From 1.5 the way down to 1 takes 25 steps of 0.02, which the following second more than
    // covers.
    frames(1);
    EXPECT_NEAR(w->Boostervalue, factor - kStep, 1e-6f);
    runFor(1.0f);
    EXPECT_EQ(w->Boostervalue, 1.0f);
    frames(5);
    EXPECT_EQ(w->Boostervalue, 1.0f);
    // 56 steps have run since the boost ended: 1 + 50 + 5. The tolerance is far below one step's
    // 0.025, so a single refill too many or too few fails.
    EXPECT_NEAR(w->Boosterincrementvalue, 0.025f * 56, 1e-3f);
}

TEST_F(BoosterAndStunts, BoosterButtonIsRefusedOnlyWhileFiringOrInAStunt) {
    w->Isstuntnow = true;
    w->Enableboosternow();
    EXPECT_FALSE(w->Isbooster);
    w->Isstuntnow = false;

    // Waiting or stopped does not matter to the button.
    w->Isstartnow = false;
    w->Isstop = true;
    w->Enableboosternow();
    EXPECT_TRUE(w->Isbooster);
}

TEST_F(BoosterAndStunts, BKeyFiresOnlyFromTheFlightStep) {
    struct Case {
        bool started, stopped, stunt, fires;
    } cases[] = {{false, false, false, false}, {true, true, false, false}, {true, false, true, false},
                 {true, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.started << c.stopped << c.stunt);
        // Cleared by hand because a boost left on from an earlier case would make the request a
        // no-op and the check meaningless.
        w->Isbooster = false;
        w->Isstartnow = c.started;
        w->Isstop = c.stopped;
        w->Isstuntnow = c.stunt;
        pressKey("B");
        EXPECT_EQ(w->Isbooster, c.fires);
    }
    // Holding the key does not fire again once the boost ends.
    w->Isbooster = false;
    // Pushes the press without a release, so the key stays down through the steps below.
    input->push(KeyEvent{"B", true});
    frames(1);
    EXPECT_TRUE(w->Isbooster);
    // Calls by name the same method that the delayed stop invokes, which ends the boost without
    // waiting for it.
    w->call("Makeboosterfalse");
    frames(3);
    EXPECT_FALSE(w->Isbooster);
    input->push(KeyEvent{"B", false});
    frames(1);
}

TEST_F(BoosterAndStunts, StuntSuspendsTheFlightAndEndsAtThreeThousand) {
    w->Assignspeed = 8000;
    w->Stuntnow();
    EXPECT_TRUE(w->Isstuntnow);
    EXPECT_TRUE(body->interpolate());
    // Exactly one of the four triggers may be raised, whichever number was drawn.
    int raised = 0;
    for (int n = 1; n <= 4; ++n) raised += triggerSet("Stunt" + std::to_string(n)) ? 1 : 0;
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(w->_Stuntcampos == find("Player/Vantage0")->transform().position() ||
                w->_Stuntcampos == find("Player/Vantage1")->transform().position());

    // A running flight step would change the speed, as the 50 gained in the last step of this test
    // shows, so an unchanged 8000 means that it is suspended.
    frames(10);
    EXPECT_EQ(w->Assignspeed, 8000.0f);

    LogCapture log;
    w->call("Finishedstunt");
    EXPECT_EQ(log.count("Existst in finished stunt"), 1);
    EXPECT_FALSE(w->Isstuntnow);
    EXPECT_EQ(w->Assignspeed, 3000.0f);
    EXPECT_FALSE(body->interpolate());
    frames(1);
    EXPECT_EQ(w->Assignspeed, 3050.0f);
}

// If the four numbers are equally likely, 60 draws miss one of them about once in eight million
// runs.
TEST_F(BoosterAndStunts, StuntNumberAndVantageAreDrawnFromTheirRanges) {
    std::set<int> numbers;
    std::set<float> vantages;
    for (int i = 0; i < 60; ++i) {
        w->Stuntnow();
        for (int n = 0; n <= 5; ++n) {
            const std::string name = "Stunt" + std::to_string(n);
            if (n >= 1 && n <= 4 && triggerSet(name)) {
                numbers.insert(n);
                // Reset so that the next round sees its own draw and not one left over from this
                // round.
                anim->resetTrigger(name);
            }
        }
        vantages.insert(w->_Stuntcampos.x);
    }
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(vantages, (std::set<float>{-10.0f, 10.0f}));
}

// Half a meter gives 1 + 5 = 6 s. The stunt takes the boost animation away but leaves the flag and
// the scheduled stop, which still comes on time.
TEST_F(BoosterAndStunts, StuntDuringABoostKeepsItsPendingStop) {
    fillMeter(50);
    w->Enableboosternow();
    w->Stuntnow();
    EXPECT_FALSE(animBool("Boostnow"));
    EXPECT_TRUE(w->Isbooster);
    EXPECT_TRUE(w->isInvoking("Makeboosterfalse"));
    runFor(6.02f);
    EXPECT_FALSE(w->Isbooster);
}

}  // namespace
}  // namespace ws::test
