/*
 * Checks how the follow camera moves and turns through the intro, chase, ground, crash and stunt
 * views, using the real flight controller on a player that stands still. Each test calls build(),
 * which makes the scene and runs the first frame, then changes fields on the controller or camera,
 * steps frames of 0.02 s and compares transforms with worked-out values. Tests about the chase set
 * UIcontrol::Savepos before build(), because the camera decides during that first frame whether to
 * play the intro.
 */
#include "game/camera/Camfollow.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/camera/CameraTypes.h"
#include "game/level/UIcontrol.h"
#include "game/player/PlayerTypes.h"
#include "game/player/wing.h"
#include "game/tween/Tweener.h"
#include "tests/support/ClassValues.h"

namespace ws {
namespace {

constexpr float kStep = 0.02f;  // one frame = one physics step
const Vec3 kPlayerPos{0, 100, 0};
// The points hang under a parent left at its default place, so these local positions are also
// world positions. The last one is where the camera rests when the path ends.
const std::vector<Vec3> kIntro = {{0, 110, -30}, {20, 120, -10}, {10, 105, -12}};

// Cosine between the camera's forward axis and the direction to `target`.
float facing(const Transform& camera, const Vec3& target) {
    // 1 means dead on, and the 0.9999 used below allows about 0.8 degrees of error. The target
    // must not coincide with the camera, as a zero vector has no direction.
    return glm::dot(camera.forward(), glm::normalize(target - camera.position()));
}

// A level in miniature: a stand-in player carrying the real flight controller
// (kept waiting, so it never moves) and the camera with its intro points.
class CamfollowTest : public ::testing::Test {
protected:
    // Types are registered before build() adds any components. Class-level values are reset here
    // and again in the destructor, so a pose saved by one test cannot switch off the intro in the
    // next.
    CamfollowTest() {
        registerAnimTypes(TypeRegistry::instance());
        registerPlayerTypes(TypeRegistry::instance());
        registerCameraTypes(TypeRegistry::instance());
        test::resetClassValues();
    }
    ~CamfollowTest() override { test::resetClassValues(); }

    Object* child(Object* parent, const char* name, const Vec3& local) {
        Object* o = engine.createObject(name, parent);
        o->transform().setLocalPosition(local);
        return o;
    }

    // Builds the scene and runs its first frame (set-up and one physics step).
    void build() {
        player = engine.createObject("Player");
        player->transform().setPosition(kPlayerPos);
        player->setActive(false);  // created once its fields are filled, as a loaded template would be
        anim = player->addComponent<Animator>();
        anim->controllerFile = "player";
        w = player->addComponent<wing>();
        w->_charanim = anim;
        w->Headpospobj = child(player, "Head", {0, 1.7f, 0});
        w->_pelvisobj = child(player, "Pelvis", {0, 1, 0});
        w->_lookobj = child(player, "Look", {0, 1, 5});
        w->_camobj = child(player, "Anchor", {0, 3, -8});
        w->_camobjnormalobj = w->_camobj;
        w->_fpscamview = child(player, "Fps", {0, 1.8f, 0.3f});
        w->Parentobj = child(player, "Parent", {0, 0, 0});
        w->_Directionobj = child(w->Parentobj.get(), "Direction", {0, 0, 0});
        player->setActive(true);

        Object* intro = engine.createObject("Introcamset");
        for (size_t i = 0; i < kIntro.size(); ++i)
            child(intro, ("Point" + std::to_string(i)).c_str(), kIntro[i]);
        // A root object, not a child of the camera, so its local position shows only the offset's
        // own movement.
        offset = engine.createObject("Camoffset");
        camera = engine.createObject("Camera");
        cam = camera->addComponent<Camfollow>();
        cam->Introcamset = intro;
        cam->Playercamobj = offset;
        // This frame already counts: later timings start at 0.02 s, and in the chase the stiffness
        // has had one ramp step.
        engine.frame(kStep);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
    Vec3 camPos() const { return camera->transform().position(); }
    Vec3 pos(const Ref<Object>& o) const { return o->transform().position(); }
    Vec3 anchor() const { return pos(w->_camobj); }

    Engine engine{EngineConfig{CAMERA_TEST_CONTENT, 1}};
    Object* player = nullptr;
    Animator* anim = nullptr;
    wing* w = nullptr;
    Object* offset = nullptr;
    Object* camera = nullptr;
    Camfollow* cam = nullptr;
};

// build() sets none of these links itself, so they show that the camera found the player and wrote
// itself back into the controller.
TEST_F(CamfollowTest, SetUpBindsThePlayer) {
    build();
    EXPECT_EQ(cam->_wing.get(), w);
    EXPECT_EQ(cam->Playerobj.get(), player);
    EXPECT_EQ(cam->Headpos, w->Headpospobj);
    EXPECT_EQ(w->Camobj.get(), camera);
    EXPECT_EQ(w->_camfollow.get(), cam);
    ASSERT_EQ(cam->Campos.size(), kIntro.size());
    for (size_t i = 0; i < kIntro.size(); ++i) EXPECT_TRUE(math::nearlyEqual(cam->Campos[i], kIntro[i]));
}

TEST_F(CamfollowTest, IntroFliesThePathFacingTheHeadAndJumpsAtFourSeconds) {
    build();
    EXPECT_TRUE(cam->Isintro);
    EXPECT_TRUE(cam->Isfollow);
    EXPECT_LT(glm::distance(camPos(), kIntro[0]), 0.5f);
    const Vec3 head = pos(w->Headpospobj);
    for (int i = 0; i < 195; ++i) {  // to 3.92 s
        engine.frame(kStep);
        ASSERT_GT(facing(camera->transform(), head), 0.9999f) << "frame " << i;
        // The anchor is at (0, 103, -8), about 23 units from the first point and 11 from the last,
        // so an early chase would bring the camera inside this limit.
        ASSERT_GT(glm::distance(camPos(), anchor()), 5.0f) << "the chase must wait for the intro";
    }
    EXPECT_FALSE(anim->getBool("Jump"));
    // Together with the first frame this makes 206 frames, so the 4 s mark falls inside these ten.
    steps(10);  // to 4.12 s
    EXPECT_TRUE(anim->getBool("Jump"));
    EXPECT_LT(glm::distance(camPos(), kIntro.back()), 1e-3f);
    EXPECT_TRUE(cam->Isintro);

    steps(100);  // still the intro until the flight controller declares the camera stable
    EXPECT_LT(glm::distance(camPos(), kIntro.back()), 1e-3f);
    EXPECT_GT(facing(camera->transform(), head), 0.9999f);

    // Done by hand because the waiting controller never does it here. The camera starts about
    // 10.95 units from the anchor and must get within 1.1 in one second.
    cam->Isintro = false;
    const float before = glm::distance(camPos(), anchor());
    steps(50);
    EXPECT_LT(glm::distance(camPos(), anchor()), before * 0.1f);
}

TEST_F(CamfollowTest, JumpAlreadyRaisedStaysAndIsRaisedOnlyOnce) {
    build();
    anim->setBool("Jump", true);
    // Reaches 4.22 s, just past the moment when the intro raises the flag. The 300 steps after
    // lowering it would expose a camera that keeps raising it.
    steps(210);
    EXPECT_TRUE(anim->getBool("Jump"));
    anim->setBool("Jump", false);  // the launch lowers it
    steps(300);
    EXPECT_FALSE(anim->getBool("Jump"));
    EXPECT_TRUE(cam->Isintro);
}

TEST_F(CamfollowTest, RecordedSavePoseSkipsTheIntro) {
    UIcontrol::Savepos = Vec3(1, 2, 3);
    build();
    EXPECT_FALSE(cam->Isintro);
    EXPECT_TRUE(cam->Isfollow);
    // A delayed call or tween left over from the intro could still move the camera or raise the
    // jump later, so neither may be pending.
    EXPECT_FALSE(cam->isInvoking("Makestuntnow"));
    EXPECT_EQ(Tweener::of(engine).count(*camera), 0u);
    // Placed at the first point, then one chase step at the ramped stiffness 5 + 7 x 0.02.
    const Vec3 expected = kIntro[0] + (anchor() - kIntro[0]) * (5.14f * kStep);
    EXPECT_LT(glm::distance(camPos(), expected), 1e-3f);
    steps(300);
    EXPECT_FALSE(anim->getBool("Jump"));
    EXPECT_LT(glm::distance(camPos(), anchor()), 1e-2f);
}

TEST_F(CamfollowTest, ChaseStiffnessRampsToItsCap) {
    struct Case {
        bool booster;
        float start;
        int steps;
        float low, high;  // expected range of val
    };
    // One step adds 7 x 0.02 = 0.14, or 0.04 with the booster. From 1, 50 steps give 8 or 3. The
    // cap of 30 is passed at step 208 with 30.12, and 15 is reached after about 350 boosted steps,
    // where rounding may allow one more.
    const Case cases[] = {
        {false, 1, 50, 7.99f, 8.01f},    // 7 per second
        {false, 1, 250, 30.0f, 30.14f},  // stops at the first value at or past 30
        {true, 1, 50, 2.99f, 3.01f},     // 2 per second with the booster
        {true, 1, 500, 15.0f, 15.04f},
        {true, 25, 50, 25.0f, 25.0f},  // above the booster's cap: kept, not lowered
    };
    UIcontrol::Savepos = Vec3(1, 2, 3);
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "booster " << c.booster << " from " << c.start);
        w->Isbooster = c.booster;
        cam->val = c.start;
        steps(c.steps);
        EXPECT_GE(cam->val, c.low);
        EXPECT_LE(cam->val, c.high);
    }
}

TEST_F(CamfollowTest, OffsetLimitIsOneOnlyForExactlyTwoAndAHalf) {
    struct Case {
        float camdown;
        float startZ;
        int steps;
        float expectedZ;
    };
    // The offset gains 0.02 per step, so 100 steps would give 2 but stop at the limit of 1, and
    // 200 would give 4 but stop at 2.5. Values on both sides of 2.5 get the larger limit, so this
    // is an equality test and not a threshold; 2.5 is exact in binary, which makes it dependable.
    const Case cases[] = {
        {2.5f, 0.0f, 10, 0.2f},  // climbs by the step length
        {2.5f, 0.0f, 100, 1.0f},
        {2.51f, 0.0f, 200, 2.5f},
        {1.5f, 0.0f, 200, 2.5f},
        {2.5f, 2.0f, 1, 1.0f},    // above the limit: clamped at once
        {2.5f, -9.0f, 1, -5.0f},  // below the floor
    };
    UIcontrol::Savepos = Vec3(1, 2, 3);
    build();
    // Above 5000, since the offset does not move at or below that speed.
    w->Assignspeed = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "camdown " << c.camdown << " from z " << c.startZ);
        wing::_camdownvalue = c.camdown;
        offset->transform().setLocalPosition({3, 4, c.startZ});
        steps(c.steps);
        EXPECT_NEAR(offset->transform().localPosition().z, c.expectedZ, 1e-4f);
        EXPECT_FLOAT_EQ(offset->transform().localPosition().x, 3.0f);
        EXPECT_FLOAT_EQ(offset->transform().localPosition().y, 4.0f);
        EXPECT_FLOAT_EQ(cam->offsetLimit(), c.camdown == 2.5f ? 1.0f : 2.5f);
    }
}

TEST_F(CamfollowTest, OffsetMovesOnlyAboveSpeedFiveThousand) {
    UIcontrol::Savepos = Vec3(1, 2, 3);
    build();
    // The bound is strict: exactly 5000 leaves the offset at 0, while 5000.5 lets ten steps add
    // 0.2.
    for (const auto& [speed, z] : {std::pair{5000.0f, 0.0f}, {5000.5f, 0.2f}}) {
        SCOPED_TRACE(speed);
        w->Assignspeed = speed;
        offset->transform().setLocalPosition({0, 0, 0});
        steps(10);
        EXPECT_NEAR(offset->transform().localPosition().z, z, 1e-4f);
    }
}

TEST_F(CamfollowTest, OnTheGroundTheCameraOnlyTurnsTowardThePlayer) {
    UIcontrol::Savepos = Vec3(1, 2, 3);
    build();
    for (int view : {1, 2}) {
        SCOPED_TRACE(view);
        cam->Camviewvalue = view;
        w->Isground = true;
        camera->transform().setPosition({40, 130, 60});
        camera->transform().setRotation(math::identity());
        const Vec3 start = camPos();
        // One step turns 5 x 0.02 = 0.1 of the way to the player.
        const Quat expected = math::interpolate(math::identity(), math::lookRotation(kPlayerPos - start), 5 * kStep);
        steps(1);
        EXPECT_TRUE(math::nearlyEqual(camPos(), start));
        // The absolute value is needed because a quaternion and its negative describe the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(camera->transform().rotation(), expected)), 1.0f, 1e-5f);
        steps(150);
        EXPECT_TRUE(math::nearlyEqual(camPos(), start));
        EXPECT_GT(facing(camera->transform(), kPlayerPos), 0.9999f);
    }
}

TEST_F(CamfollowTest, CrashedPlayerIsWatchedFromAboveAndBehindInTheChaseView) {
    UIcontrol::Savepos = Vec3(1, 2, 3);
    build();
    w->Isstop = true;
    const float stiffness = cam->val;
    steps(150);
    const Vec3 pelvis = pos(w->_pelvisobj);
    // The pelvis is at (0, 101, 0), so the camera settles at (0, 106, 5).
    EXPECT_LT(glm::distance(camPos(), pelvis + Vec3(0, 5, 5)), 1e-3f);
    EXPECT_GT(facing(camera->transform(), pelvis), 0.9999f);
    EXPECT_FLOAT_EQ(cam->val, stiffness);  // no ramp while crashed

    cam->Camviewvalue = 2;  // the first-person view sits on its anchor even when crashed
    steps(1);
    EXPECT_TRUE(math::nearlyEqual(camPos(), pos(w->_fpscamview)));
}

TEST_F(CamfollowTest, StuntGlidesToTheVantagePointAndTheChaseRestartsFromOne) {
    UIcontrol::Savepos = Vec3(1, 2, 3);
    build();
    // A booster value of 1 gives stiffness 1.5 and covers 0.03 of the distance in one step; 1.2
    // gives 3 and covers 0.06. The second case starts where the first left the camera, so the
    // start position is read again each time.
    for (const auto& [booster, stiffness] : {std::pair{1.0f, 1.5f}, {1.2f, 3.0f}}) {
        SCOPED_TRACE(booster);
        w->Isstuntnow = true;
        w->Boostervalue = booster;
        w->_Stuntcampos = Vec3(30, 90, 10);
        const Vec3 p = camPos();
        steps(1);
        EXPECT_FLOAT_EQ(cam->Newval, stiffness);
        EXPECT_FLOAT_EQ(cam->val, 1.0f);
        EXPECT_LT(glm::distance(camPos(), p + (w->_Stuntcampos - p) * (stiffness * kStep)), 1e-4f);
        EXPECT_GT(facing(camera->transform(), pos(w->_pelvisobj)), 0.9999f);
    }
    w->Isstuntnow = false;
    w->Boostervalue = 1;
    // The stunt held the stiffness at 1, so 50 steps of 0.14 bring it to 8.
    steps(50);
    EXPECT_NEAR(cam->val, 8.0f, 0.01f);
}

TEST_F(CamfollowTest, StuntInFirstPersonLeavesTheCameraAlone) {
    UIcontrol::Savepos = Vec3(1, 2, 3);
    build();
    cam->Camviewvalue = 2;
    // Puts the camera on its first-person anchor before the stunt starts. Afterwards the stiffness
    // must neither ramp nor drop to 1.
    steps(1);
    w->Isstuntnow = true;
    const Vec3 p = camPos();
    const float stiffness = cam->val;
    steps(50);
    EXPECT_TRUE(math::nearlyEqual(camPos(), p));
    EXPECT_FLOAT_EQ(cam->val, stiffness);
}

TEST_F(CamfollowTest, SuspendedCameraStaysPut) {
    build();  // in the intro
    steps(10);
    cam->Isfollow = false;
    Tweener::of(engine).stop(*camera);  // the respawn has placed it
    camera->transform().setRotation(math::identity());
    const Vec3 p = camPos();
    steps(20);
    EXPECT_TRUE(math::nearlyEqual(camPos(), p));
    // A w of 1 or -1 is the identity rotation, so the camera has not turned toward the head.
    EXPECT_NEAR(std::abs(camera->transform().rotation().w), 1.0f, 1e-6f);
    // Ending the intro and starting a stunt would each move a following camera; Isfollow has to
    // override both.
    cam->Isintro = false;
    w->Isstuntnow = true;
    steps(20);
    EXPECT_TRUE(math::nearlyEqual(camPos(), p));
}

}  // namespace
}  // namespace ws
