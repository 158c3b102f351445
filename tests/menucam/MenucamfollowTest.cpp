#include "game/camera/Menucamfollow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Skybox.h"
#include "game/camera/CameraTypes.h"
#include "game/menu/Menupage.h"
#include "tests/support/ClassValues.h"

namespace ws {
namespace {

// Half a physics step, so that every check time below falls on a frame.
constexpr float kFrame = 0.01f;
const Vec3 kP0{0, 10, -40};
const Vec3 kP1{20, 15, -20};
const Vec3 kP2{10, 8, -10};
const Vec3 kCharacterStart{0, 30, 40};
const Vec3 kMark{0, 0, 2};
const Vec3 kUpgradeMark{3, 0, 1};

// Stands in for the main menu, which clears the flag before its first frame.
// It comes first in the scene, so it starts before the camera does.
class FlagClearer : public Component {
public:
    void onStart() override { Menupage::Islevelcomplete = false; }
};

float heading(const Object& o) { return o.transform().eulerAngles().y; }

// The backdrop of the menu scene in miniature (content/scenes/Backdrop.json):
// three path markers, the second without a renderer, two character marks
// (headings 180 and 90) and a character starting far off with heading 45.
class MenucamTest : public ::testing::Test {
protected:
    MenucamTest() : engine(EngineConfig{MENUCAM_TEST_CONTENT}) {
        TypeRegistry& r = TypeRegistry::instance();
        registerAnimTypes(r);
        registerRenderTypes(r);
        registerCameraTypes(r);
        r.add<FlagClearer>("FlagClearer");
        test::resetClassValues();
    }
    ~MenucamTest() override {
        test::resetClassValues();
        Menucamfollow::Obj = nullptr;
    }

    // Loads the scene and runs its first frame (set-up, then the first tween pass).
    void load(bool fromCompletedLevel) {
        Menupage::Islevelcomplete = fromCompletedLevel;
        ASSERT_TRUE(engine.loadSceneNow("Backdrop"));
        menucam = engine.findComponent<Menucamfollow>();
        ASSERT_NE(menucam, nullptr);
        camera = engine.findObject("Camera");
        character = engine.findObject("Character");
        engine.frame(kFrame);
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.frame(kFrame);
    }
    Vec3 cameraPos() const { return camera->transform().position(); }
    Vec3 characterPos() const { return character->transform().position(); }

    Engine engine;
    Menucamfollow* menucam = nullptr;
    Object* camera = nullptr;
    Object* character = nullptr;
};

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Timing {
    bool fromCompletedLevel;
    float camera;
    float character;
};

void PrintTo(const Timing& t, std::ostream* os) {
    *os << (t.fromCompletedLevel ? "after a completed level" : "plain visit") << ": camera " << t.camera
        << " s, character " << t.character << " s";
}

class MenucamTiming : public MenucamTest, public ::testing::WithParamInterface<Timing> {};

// The path is linear with an equal share per span, so the middle marker is
// passed at half time. Checks run at times from the start of the first frame, in order.
TEST_P(MenucamTiming, CameraFliesThePathOnceAndTheCharacterReachesItsMark) {
    const Timing t = GetParam();
    load(t.fromCompletedLevel);
    EXPECT_EQ(Menucamfollow::Obj.get(), menucam);
    EXPECT_FALSE(Menupage::Islevelcomplete) << "the main menu stand-in clears the flag before the camera starts";
    EXPECT_FLOAT_EQ(menucam->cameraPathTime(), t.camera);
    EXPECT_FLOAT_EQ(menucam->characterMoveTime(), t.character);
    // Tweens requested in the first frame already ran for it, and no more.
    EXPECT_LT(glm::distance(cameraPos(), kP0), glm::distance(kP0, kP1) * 2 * kFrame / t.camera * 1.5f);
    EXPECT_LT(glm::distance(characterPos(), kCharacterStart),
              glm::distance(kCharacterStart, kMark) * 2 * kFrame / t.character);

    struct Check {
        float at;
        std::function<void()> check;
    };
    std::vector<Check> checks = {
        {t.camera / 2, [&] { expectNear(cameraPos(), kP1); }},
        {t.camera - 0.1f, [&] { EXPECT_GT(glm::distance(cameraPos(), kP2), 0.1f) << "camera early"; }},
        {t.camera + kFrame, [&] { expectNear(cameraPos(), kP2); }},
        {t.character - 0.1f, [&] { EXPECT_GT(glm::distance(characterPos(), kMark), 1e-2f) << "character early"; }},
        {t.character + kFrame,
         [&] {
             expectNear(characterPos(), kMark);
             EXPECT_NEAR(heading(*character), 45.0f, 1e-3f) << "the opening move leaves the orientation alone";
         }},
        {5.0f,
         [&] {
             expectNear(cameraPos(), kP2);
             expectNear(characterPos(), kMark);
         }},
    };
    std::stable_sort(checks.begin(), checks.end(), [](const Check& a, const Check& b) { return a.at < b.at; });
    float now = kFrame;  // times from the start of the first frame, which requested the tweens
    for (const Check& c : checks) {
        run(c.at - now);
        now = c.at;
        SCOPED_TRACE("at " + std::to_string(c.at) + " s");
        c.check();
    }
}

INSTANTIATE_TEST_SUITE_P(Arrivals, MenucamTiming,
                         ::testing::Values(Timing{false, 3.0f, 3.0f}, Timing{true, 0.5f, 1.0f}),
                         [](const auto& info) { return info.param.fromCompletedLevel ? "AfterLevel" : "Plain"; });

TEST_F(MenucamTest, CharacterMoveEasesOutAlongASine) {
    load(false);
    run(1.5f - kFrame);  // the first frame ran the move already
    const float progress = glm::distance(characterPos(), kCharacterStart) / glm::distance(kMark, kCharacterStart);
    EXPECT_NEAR(progress, std::sin(math::kPi / 4), 1e-3f);
}

TEST_F(MenucamTest, MarkersAreHiddenAndEveryChildIsAPathPoint) {
    load(false);
    ASSERT_EQ(menucam->Path.size(), 3u);
    expectNear(menucam->Path[0], kP0);
    expectNear(menucam->Path[1], kP1);
    expectNear(menucam->Path[2], kP2);
    EXPECT_FALSE(engine.findObject("Camrig/P0")->getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(engine.findObject("Camrig/P2")->getComponent<MeshRenderer>()->enabled());
}

TEST_F(MenucamTest, CameraKeepsLookingAtThePointWithWorldUp) {
    load(false);
    const Vec3 look = engine.findObject("Look")->transform().position();
    for (int i = 0; i < 4; ++i) {
        const Transform& cam = camera->transform();
        EXPECT_NEAR(glm::dot(cam.forward(), glm::normalize(look - cam.position())), 1.0f, 1e-5f);
        EXPECT_NEAR(cam.right().y, 0.0f, 1e-5f) << "no roll: world up stays up";
        run(0.7f);
    }
}

TEST_F(MenucamTest, CharacterPlaysItsFlightOnceTheSceneRuns) {
    load(false);
    run(2 * kFrame);
    EXPECT_EQ(character->getComponent<Animator>()->stateName(), "Fly");
}

TEST_F(MenucamTest, SkyTurnsTwoDegreesPerSecondOfGameTime) {
    load(false);
    run(1.0f);
    engine.time().setTimeScale(0.5f);
    run(1.0f);
    const double gameTime = engine.time().time();
    EXPECT_NEAR(gameTime, 1.5 + kFrame, 1e-4);
    EXPECT_NEAR(engine.findComponent<Skybox>()->rotation(), 2.0 * gameTime, 1e-3);
}

// Both marks are reached in 1 s at an even pace, in position and heading.
TEST_F(MenucamTest, CharacterMovesBetweenTheTwoMarks) {
    load(false);
    run(3.0f + kFrame);
    Menucamfollow::Obj->Moveupgradepos();
    run(0.5f);
    expectNear(characterPos(), (kMark + kUpgradeMark) * 0.5f);
    EXPECT_NEAR(heading(*character), (45.0f + 90.0f) / 2, 1e-2f);
    run(0.5f + kFrame);
    expectNear(characterPos(), kUpgradeMark);
    EXPECT_NEAR(heading(*character), 90.0f, 1e-3f);

    Menucamfollow::Obj->Movenormalpos();
    run(1.0f + kFrame);
    expectNear(characterPos(), kMark);
    EXPECT_NEAR(heading(*character), 180.0f, 1e-3f);
}

TEST_F(MenucamTest, SecondRequestStartsFromWhereTheFirstGotTo) {
    load(false);
    run(3.0f + kFrame);
    menucam->Moveupgradepos();
    run(0.5f);
    menucam->Moveupgradepos();
    run(0.5f);
    // Within a frame of 3/4 of the way; starting over from the main mark would give 1/2.
    expectNear(characterPos(), kMark + (kUpgradeMark - kMark) * 0.75f, 0.05f);
    run(0.5f + kFrame);
    expectNear(characterPos(), kUpgradeMark);
}

TEST_F(MenucamTest, MarkRequestDuringTheOpeningReplacesIt) {
    load(false);
    run(1.0f);
    menucam->Moveupgradepos();
    run(1.0f + kFrame);
    expectNear(characterPos(), kUpgradeMark);
    run(2.0f);
    SCOPED_TRACE("the opening move must not pull the character back");
    expectNear(characterPos(), kUpgradeMark);
}

TEST_F(MenucamTest, MenuPagesCanCallTheMovesByName) {
    load(false);
    run(3.0f + kFrame);
    EXPECT_TRUE(menucam->call("Moveupgradepos"));
    run(1.0f + kFrame);
    expectNear(characterPos(), kUpgradeMark);
    EXPECT_TRUE(menucam->call("Movenormalpos"));
    run(1.0f + kFrame);
    expectNear(characterPos(), kMark);
}

// Without a character the set-up ends at the missing reference: logged, the camera still flies.
TEST_F(MenucamTest, MissingCharacterIsAContentErrorOfTheSetUp) {
    LogCapture log;
    Menupage::Islevelcomplete = false;
    Object* rig = engine.createObject("Rig");
    rig->setActive(false);
    engine.createObject("M0", rig)->transform().setPosition(kP0);
    engine.createObject("M1", rig)->transform().setPosition(kP2);
    auto* m = rig->addComponent<Menucamfollow>();
    m->Camobj = engine.createObject("Cam");
    m->Lookobj = engine.createObject("Look");
    rig->setActive(true);
    engine.frame(kFrame);
    EXPECT_TRUE(log.contains(LogLevel::Error, "missing reference"));
    run(3.0f + kFrame);
    expectNear(m->Camobj->transform().position(), kP2);
    EXPECT_FALSE(m->isInvoking("Flynow"));
}

}  // namespace
}  // namespace ws
