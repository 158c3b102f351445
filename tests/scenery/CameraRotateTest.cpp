/*
 * Drives an orbit camera through an engine stepped in fixed 0.02 s frames, feeding it mouse, wheel
 * and key events and reading back its yaw, pitch, distance and placement. The fixture's build()
 * has to come first in a test, because it creates the camera and the component that the other
 * helpers use. Events are pushed before a frame and take effect when it runs. An axis value stays
 * in force over later frames until another one is pushed.
 */
#include "game/scenery/CameraRotate.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/scenery/SceneryTypes.h"
#include "tests/support/TestInput.h"

namespace ws {
namespace {

// Fifty frames make one second.
constexpr float kFrame = 0.02f;

// Euler angles read back from a transform may come as 0 to 360, while the pitch limits are signed:
// 340 becomes -20, and 180 becomes -180.
float signedAngle(float degrees) { return degrees >= 180.0f ? degrees - 360.0f : degrees; }

// An orbit camera at (0, 0, -5) looking along +z, so without a target it
// orbits the origin.
class OrbitTest : public ::testing::Test {
protected:
    // The scenery types are registered and the input installed before a test creates its camera.
    OrbitTest() : engine(EngineConfig{}) {
        registerSceneryTypes(TypeRegistry::instance());
        input = &test::installInput(engine);
    }

    // `configure` fills the fields before the component comes to life, as content would.
    template <class F>
    void build(F configure, const Vec3& euler = Vec3(0.0f)) {
        cameraObj = engine.createObject("Camera");
        // Adding the component to an inactive object holds back its start, so the position, the
        // angles and the fields set by configure are in place when setActive(true) wakes it.
        cameraObj->setActive(false);
        cameraObj->transform().setPosition({0, 0, -5});
        cameraObj->transform().setEulerAngles(euler);
        orbit = cameraObj->addComponent<CameraRotate>();
        configure(*orbit);
        cameraObj->setActive(true);
        // The frame run here counts towards the idle wait, so a test that then runs 48 frames has
        // run 49.
        engine.frame(kFrame);
    }
    void build() {
        build([](CameraRotate&) {});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void axis(const char* name, float value) { input->push(AxisOverrideEvent{name, value}); }
    void button(PointerButton b, bool down) { input->push(PointerButtonEvent{b, down, std::nullopt}); }
    void key(const char* name, bool down) { input->push(KeyEvent{name, down}); }
    // Valid only where the component made its own "Cam Target"; with a given target there is no
    // such object to look up.
    Vec3 target() const { return engine.findObject("Cam Target")->transform().position(); }
    Transform& cam() const { return cameraObj->transform(); }

    Engine engine;
    Input* input = nullptr;
    Object* cameraObj = nullptr;
    CameraRotate* orbit = nullptr;
};

struct Clamp {
    float angle, expected;
};

class ClampAngleTest : public ::testing::TestWithParam<Clamp> {};

TEST_P(ClampAngleTest, WrapsOnceThenClampsToTheLimits) {
    EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(GetParam().angle, -80.0f, 80.0f), GetParam().expected);
}

// One turn at most is added or taken off before clamping. -370 becomes -10 and -400 becomes -40,
// both within the limits; 720 becomes 360, not 0, and so ends at 80.
INSTANTIATE_TEST_SUITE_P(Angles, ClampAngleTest,
                         ::testing::Values(Clamp{30, 30}, Clamp{-100, -80}, Clamp{100, 80}, Clamp{-370, -10},
                                           Clamp{370, 10}, Clamp{-400, -40}, Clamp{720, 80}));

TEST_F(OrbitTest, WithoutATargetItOrbitsAPointFiveUnitsAhead) {
    build();
    ASSERT_NE(engine.findObject("Cam Target"), nullptr);
    // From (0, 0, -5), five units along +z is the origin.
    EXPECT_LT(glm::distance(target(), Vec3(0.0f)), 1e-4f);
    EXPECT_LT(glm::distance(cam().position(), Vec3(0, 0, -5)), 1e-4f) << "no jump at the start";

    frames(400);  // long enough to circle for a while
    EXPECT_GT(orbit->yaw(), 1.0f);
    EXPECT_NEAR(glm::distance(cam().position(), target()), 5.0f, 1e-3f);
    // A dot product above 0.999 keeps the view direction within about 2.6 degrees of the target.
    EXPECT_GT(glm::dot(cam().forward(), glm::normalize(target() - cam().position())), 0.999f);
}

TEST_F(OrbitTest, AGivenTargetIsUsedAndNoneIsCreated) {
    // The pivot has to exist before build(), which hands it over before the component starts.
    Object* pivot = engine.createObject("Pivot");
    pivot->transform().setPosition({0, 0, 3});
    build([&](CameraRotate& o) {
        o.targetObject = pivot;
        o.targetOffset = Vec3(0, 1, 0);
    });
    EXPECT_EQ(engine.findObject("Cam Target"), nullptr);
    // Looking along +z at distance 5 from (0, 0, 3), shifted down by the offset.
    EXPECT_LT(glm::distance(cam().position(), Vec3(0, -1, -2)), 1e-3f);
}

TEST_F(OrbitTest, IdleCirclingStartsAfterFiftyFramesAndEasesToAFifthOfADegree) {
    build();
    // With the frame from build() this makes 49, one short of the wait; the four after it cross
    // it.
    frames(48);
    EXPECT_FLOAT_EQ(orbit->yaw(), 0.0f) << "still waiting";
    frames(4);
    EXPECT_GT(orbit->yaw(), 0.0f) << "circling by itself";

    float last = orbit->yaw();
    float lastStep = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        engine.frame(kFrame);
        const float step = orbit->yaw() - last;
        // Each step must be at least as large as the one before, less rounding, and never above
        // 0.2 degrees, so a jerk or an overshoot fails at the frame where it happens.
        EXPECT_GE(step, lastStep - 1e-4f) << "speeds up smoothly, frame " << i;
        EXPECT_LE(step, 0.2f + 1e-4f);
        last = orbit->yaw();
        lastStep = step;
    }
    EXPECT_NEAR(lastStep, 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(orbit->idleSpeed(), 1.0f);
}

TEST_F(OrbitTest, ADragStopsTheCirclingAndRestartsTheWait) {
    build();
    frames(300);
    ASSERT_GT(orbit->idleSpeed(), 0.0f);
    button(PointerButton::Primary, true);
    // The press takes effect in this frame, which must clear both the speed and the waited time;
    // keeping either would let circling resume early after the release.
    frames(1);
    EXPECT_FLOAT_EQ(orbit->idleSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(orbit->idleTime(), 0.0f);
    button(PointerButton::Primary, false);
    frames(1);
    // Taken after the release frame, so the 45 frames that follow fall short of a new wait of
    // fifty and the further 10 pass it.
    const float yaw = orbit->yaw();
    frames(45);
    EXPECT_FLOAT_EQ(orbit->yaw(), yaw) << "waits again before circling";
    frames(10);
    EXPECT_GT(orbit->yaw(), yaw);
}

TEST_F(OrbitTest, NoIdleCirclingWhenSwitchedOff) {
    build([](CameraRotate& o) { o.rotateOnOff = 0.0f; });
    frames(300);
    EXPECT_FLOAT_EQ(orbit->yaw(), 0.0f);
    // Switching the circling off must not stop the camera from holding its place on the orbit.
    EXPECT_LT(glm::distance(cam().position(), Vec3(0, 0, -5)), 1e-3f);
}

TEST_F(OrbitTest, DragTurnsByTheMouseTimesSpeedPerFrame) {
    build();
    button(PointerButton::Primary, true);
    axis("Mouse X", 0.5f);
    axis("Mouse Y", 0.25f);
    frames(3);
    // One frame turns by 0.5 * 200 * 0.02 = 2 degrees, so three give a yaw of 6. The vertical part
    // is 1 degree a frame with the sign turned round, which gives a pitch of -3.
    EXPECT_NEAR(orbit->yaw(), 3 * 0.5f * 200 * kFrame, 1e-3f);
    EXPECT_NEAR(orbit->pitch(), -3 * 0.25f * 200 * kFrame, 1e-3f);
}

// A positive mouseY lowers the pitch, so "Up" ends at the negative limit.
struct PitchDrag {
    const char* name;
    float mouseY;
    float limit;
};

class PitchLimitTest : public OrbitTest, public ::testing::WithParamInterface<PitchDrag> {};

TEST_P(PitchLimitTest, PitchNeverLeavesTheLimits) {
    build();
    button(PointerButton::Primary, true);
    axis("Mouse Y", GetParam().mouseY);
    // A mouse value of 3 turns 12 degrees a frame, so the limit is met in the seventh frame and
    // the rest push against it. The angle is checked in the transform too, since a correct pitch
    // field alone would not show what was written to the camera.
    for (int i = 0; i < 200; ++i) {
        engine.frame(kFrame);
        ASSERT_LE(std::fabs(orbit->pitch()), 80.0f);
        ASSERT_LE(std::fabs(signedAngle(cam().eulerAngles().x)), 80.0f + 1e-2f);
    }
    EXPECT_FLOAT_EQ(orbit->pitch(), GetParam().limit);
    EXPECT_NEAR(signedAngle(cam().eulerAngles().x), GetParam().limit, 0.05f);
    EXPECT_NEAR(glm::distance(cam().position(), target()), 5.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Drags, PitchLimitTest,
                         ::testing::Values(PitchDrag{"Up", 3.0f, -80.0f}, PitchDrag{"Down", -3.0f, 80.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitTest, LimitsFromContentApplyAsSet) {
    build([](CameraRotate& o) {
        o.yMinLimit = -10;
        o.yMaxLimit = 30;
    });
    button(PointerButton::Primary, true);
    axis("Mouse Y", -3.0f);
    // At 12 degrees a frame, 30 is reached in three frames, and the way back from 30 to -10 takes
    // four.
    frames(50);
    EXPECT_FLOAT_EQ(orbit->pitch(), 30.0f);
    axis("Mouse Y", 3.0f);
    frames(50);
    EXPECT_FLOAT_EQ(orbit->pitch(), -10.0f);
}

// Equal wheel movements change the distance by equal ratios, within 0.6..20.
TEST_F(OrbitTest, WheelZoomIsProportionalAndLimited) {
    build();
    // A wheel value of 0.5 multiplies the distance by 0.6: 5, 3, 1.8, 1.08, 0.648. The next step
    // would give 0.3888 and is held at 0.6.
    const float in[] = {3.0f, 1.8f, 1.08f, 0.648f, 0.6f};
    for (float expected : in) {
        axis("Mouse ScrollWheel", 0.5f);
        frames(1);
        EXPECT_NEAR(orbit->wantedDistance(), expected, 1e-4f);
    }
    axis("Mouse ScrollWheel", -0.5f);
    // Scrolling the other way multiplies by 1.4, so 0.6 becomes 0.84 and then 1.176. From there
    // nine more frames pass 20, well within the twenty run below.
    const float out[] = {0.84f, 1.176f};
    for (float expected : out) {
        frames(1);
        EXPECT_NEAR(orbit->wantedDistance(), expected, 1e-4f);
    }
    frames(20);
    EXPECT_FLOAT_EQ(orbit->wantedDistance(), 20.0f);
    axis("Mouse ScrollWheel", 0.0f);
    // The wheel sets the wanted distance at once, while the actual distance eases towards it and
    // needs these frames to arrive.
    frames(300);
    EXPECT_NEAR(orbit->distance(), 20.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(cam().position(), target()), 20.0f, 1e-2f);
}

// Middle button with left Alt and left Ctrl zooms by the vertical movement and
// leaves the rotation as it is; without the keys the idle branch turns it.
TEST_F(OrbitTest, MiddleDragZoomLeavesTheRotationAlone) {
    build();
    const Quat turned = math::fromEuler({0, 30, 0});
    key("Left Alt", true);
    key("Left Ctrl", true);
    button(PointerButton::Middle, true);
    axis("Mouse Y", 1.0f);
    // Set behind the component's back: if the zoom branch wrote a rotation of its own, this one
    // would be gone after the next frame.
    cam().setRotation(turned);
    frames(1);
    // A vertical movement of 1 takes a tenth off the distance of 5.
    EXPECT_NEAR(orbit->wantedDistance(), 4.5f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::fabs(glm::dot(cam().rotation(), turned)), 1.0f - 1e-6f);

    // Ctrl and the middle button stay down, so lifting Alt alone must be enough to leave the zoom
    // branch.
    key("Left Alt", false);
    frames(1);
    EXPECT_LT(std::fabs(glm::dot(cam().rotation(), turned)), 1.0f - 1e-4f);
    EXPECT_NEAR(orbit->wantedDistance(), 4.5f, 1e-4f) << "the plain middle button does not zoom";
}

// A camera placed looking up and to the left stays put until it is moved.
TEST_F(OrbitTest, StartsFromTheCamerasOwnHeadingAndPitch) {
    // The pitch has to start signed, 340 as -20, or the limits of -80 and 80 would clamp it and
    // tip the camera. The yaw has no limits and keeps its 300.
    build([](CameraRotate&) {}, Vec3(340, 300, 0));
    EXPECT_NEAR(orbit->yaw(), 300.0f, 1e-3f);
    EXPECT_NEAR(orbit->pitch(), -20.0f, 1e-3f);
    const Vec3 forward = cam().forward();
    const Vec3 position = cam().position();
    // Stays below the fifty frames of the idle wait, so any movement seen here would be a jump
    // from the start itself.
    frames(40);
    EXPECT_GT(glm::dot(cam().forward(), forward), 1.0f - 1e-5f);
    EXPECT_LT(glm::distance(cam().position(), position), 1e-3f);
}

}  // namespace
}  // namespace ws
