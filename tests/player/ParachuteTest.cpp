#include <cmath>

#include "engine/anim/AnimController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/player/FlightFixture.h"

namespace ws::test {
namespace {

// Reads the player's velocity in the same physics step, right after the flight step set it.
class VelocityProbe : public Component {
public:
    Ref<RigidBody> body;
    Vec3 seen{0.0f};
    void onPhysicsStep() override { seen = body->velocity(); }
};

float angleBetween(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return 2 * std::acos(d) * math::kRad2Deg;
}

class Parachute : public FlightFixture {
protected:
    void SetUp() override {
        spawn();
        launch();
        frames(1);
    }
    Object& canopy() const { return *find("Player/Chute"); }
    int shownWings() const {
        int n = 0;
        for (int i = 0; i < 10; ++i) n += wingEntry(i).activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(Parachute, OpeningGrowsTheCanopyAndMovesTheCameraAnchor) {
    holdSteering(0.5f, 0.0f);
    frames(1);
    ASSERT_TRUE(animBool("Rightlean"));
    ASSERT_EQ(shownWings(), 2);

    w->Enableparachutenow();
    EXPECT_EQ(w->Flycount, 0);
    EXPECT_FALSE(animBool("Rightlean"));
    EXPECT_TRUE(triggerSet("Parachute"));
    EXPECT_EQ(w->_camobj.get(), find("Player/Camchute"));
    EXPECT_EQ(shownWings(), 0);

    // Narrow and tall by the end of the first 0.15 s, the full canopy after the second.
    runFor(0.14f);
    const Vec3 s = canopy().transform().localScale();
    EXPECT_NEAR(s.x, 0.2f, 0.03f);
    EXPECT_NEAR(s.y, 0.8f, 0.03f);
    EXPECT_NEAR(s.z, 0.2f, 0.03f);
    runFor(0.22f);
    EXPECT_NEAR(glm::length(canopy().transform().localScale() - Vec3(1)), 0.0f, 1e-4f);
}

TEST_F(Parachute, ClosingShrinksTheCanopyAndShowsTheSelectedPair) {
    UIcontrol::Playernumber = 2;
    w->Enableparachutenow();
    runFor(0.4f);
    w->Flycount = 1;
    w->Disableparachute();
    EXPECT_EQ(w->_camobj.get(), find("Player/Camnormal"));
    EXPECT_TRUE(wingEntry(2).activeSelf());
    EXPECT_TRUE(wingEntry(3).activeSelf());
    EXPECT_EQ(shownWings(), 2);
    runFor(0.12f);
    EXPECT_NEAR(glm::length(canopy().transform().localScale()), 0.0f, 1e-4f);
}

TEST_F(Parachute, WingsShowOnlyForCharactersOneToFive) {
    for (int n : {0, 6}) {
        UIcontrol::Playernumber = n;
        w->Disablewings(false);
        w->Disablewings(true);
        EXPECT_EQ(shownWings(), 0) << n;
    }
    UIcontrol::Playernumber = 5;
    w->Disablewings(true);
    EXPECT_TRUE(wingEntry(8).activeSelf());
    EXPECT_TRUE(wingEntry(9).activeSelf());
}

TEST_F(Parachute, DescentIsAFixedSpeedAlongTheProbe) {
    auto* probe = engine.createObject("Probe")->addComponent<VelocityProbe>();
    probe->body = body;
    w->Enableparachutenow();
    w->Boostervalue = 1.2f;
    w->Assignspeed = 500;
    const float val = w->val;
    frames(1);
    EXPECT_EQ(w->Assignspeed, 505.0f);
    EXPECT_EQ(probe->seen, w->_Direction * 800.0f * w->Boostervalue * kStep);
    // The dive angle holds under the canopy and no pose changes.
    holdSteering(0.0f, 0.5f);
    frames(20);
    EXPECT_EQ(w->val, val);
    EXPECT_FALSE(animBool("Downlean"));
}

TEST_F(Parachute, SteeringIsHeldWithinItsLimitsAndRolls) {
    w->Enableparachutenow();
    holdSteering(0.5f, 0.5f);
    frames(200);
    EXPECT_EQ(w->Addrot.x, 30.0f);
    EXPECT_EQ(w->Addrot.y, 15.0f);
    // Pitch and heading follow the vertical accumulator, the horizontal one rolls.
    frames(1200);
    const Quat target = math::fromEuler(Vec3(30, 60, 15));
    EXPECT_LT(angleBetween(player->transform().rotation(), target), 0.5f);

    holdSteering(-0.5f, -0.5f);
    frames(300);
    EXPECT_EQ(w->Addrot.x, -25.0f);
    EXPECT_EQ(w->Addrot.y, -15.0f);
}

TEST_F(Parachute, SpaceBarTogglesTheCanopy) {
    pressKey("Space");
    EXPECT_EQ(w->Flycount, 0);
    EXPECT_EQ(w->_camobj.get(), find("Player/Camchute"));
    frames(2);
    pressKey("Space");
    EXPECT_EQ(w->Flycount, 1);
    EXPECT_EQ(w->_camobj.get(), find("Player/Camnormal"));
    EXPECT_EQ(shownWings(), 2);
}

TEST_F(Parachute, EachPressIsSeenByOnePhysicsStep) {
    // A 0.04 s frame runs two steps: the first opens the canopy, the second leaves it open.
    input->push(KeyEvent{"Space", true});
    frames(1, 2 * kStep);
    EXPECT_EQ(w->Flycount, 0);
    EXPECT_TRUE(triggerSet("Parachute"));
    EXPECT_EQ(w->_camobj.get(), find("Player/Camchute"));
    // A press in a frame too short for a step, released at once, closes it at the next step.
    input->push(KeyEvent{"Space", false});
    frames(1);
    input->push(KeyEvent{"Space", true});
    frames(1, 0.25f * kStep);
    EXPECT_EQ(w->Flycount, 0);
    input->push(KeyEvent{"Space", false});
    frames(1, kStep);
    EXPECT_EQ(w->Flycount, 1);
    EXPECT_EQ(w->_camobj.get(), find("Player/Camnormal"));
}

TEST_F(Parachute, OpeningDuringAStuntWaitsForItsEnd) {
    w->Stuntnow();
    w->Enableparachutenow();
    EXPECT_EQ(w->Flycount, 0);
    body->setVelocity(Vec3(0, 0, 5));
    frames(3);
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-4f);  // the flight step is suspended
    w->Finishedstunt();
    frames(1);
    EXPECT_NEAR(glm::length(body->velocity()), 800.0f * kStep, 1e-3f);
}

}  // namespace
}  // namespace ws::test
