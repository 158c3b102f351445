/*
 * Presses and releases a menu button, by calling the effect's pointer handlers or through the UI
 * system, and follows its scale and colour frame by frame. A press shrinks the button to nine
 * tenths and greys it over 0.3 s, then a jolt follows if it is still held; a release brings back
 * size and colour. The tests count frames of 0.02 s, so 15 frames are the length of the shrink.
 * The tweener advances with the engine, so values between start and end appear only as frames run.
 */
#include "game/scenery/ClickButtonEffect.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/tween/Tweener.h"

namespace ws {
namespace {

constexpr float kFrame = 0.02f;
const Vec3 kOrg{2.0f, 2.0f, 1.0f};
// (1.8, 1.8, 0.9): the shrink is relative to the button's own scale, not to 1.
const Vec3 kPressed = kOrg * 0.9f;
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Color kWhite{1.0f};

// A pressable image in the middle of a 1280x720 screen, placed at scale (2, 2, 1).
class PressEffectTest : public ::testing::Test {
protected:
    PressEffectTest() : engine(EngineConfig{}) {
        // Types, UI system and tweener come before instantiate, since the prefab names its
        // components by type and the effect animates through the tweener.
        registerUiTypes(TypeRegistry::instance());
        registerSceneryTypes(TypeRegistry::instance());
        ui = std::make_shared<ui::UiSystem>(engine);
        engine.services().add(ui);
        engine.addSystem(ui.get());
        Tweener::install(engine);
        Prefab prefab("Menu", "test.json", nlohmann::json::parse(R"({"name": "Canvas",
            "components": [{"type": "Canvas"}],
            "children": [{"name": "Playbtn", "scale": [2, 2, 1], "components": [
                {"type": "RectTransform", "sizeDelta": [100, 60]}, {"type": "Image"},
                {"type": "ClickButtonEffect"}]}]})"));
        engine.instantiate(prefab);
        button = engine.findObject("Canvas/Playbtn");
        effect = button->getComponent<ClickButtonEffect>();
        image = button->getComponent<ui::Image>();
        engine.frame(kFrame);
    }
    Vec3 scale() const { return button->transform().localScale(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void press() { effect->onPointerDown({}); }
    void release() { effect->onPointerUp({}); }
    // Largest distance of the scale from `settle` over n frames.
    float wobble(int n, const Vec3& settle, float* zDrift = nullptr) {
        // zDrift, when given, is raised from the value it already holds, so the caller starts it
        // at zero.
        float most = 0.0f;
        for (int i = 0; i < n; ++i) {
            engine.frame(kFrame);
            most = std::max(most, glm::distance(scale(), settle));
            if (zDrift) *zDrift = std::max(*zDrift, std::fabs(scale().z - settle.z));
        }
        return most;
    }

    Engine engine;
    std::shared_ptr<ui::UiSystem> ui;
    Object* button = nullptr;
    ClickButtonEffect* effect = nullptr;
    ui::Image* image = nullptr;
};

void expectNear(const Vec4& actual, const Vec4& expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    // Both vectors get the same fourth component, so it adds a comparison that holds by itself.
    expectNear(Vec4(actual, 0.0f), Vec4(expected, 0.0f), tolerance);
}

TEST_F(PressEffectTest, HeldPressShrinksGreysThenJoltsAndSettlesAtNinetyPercent) {
    EXPECT_EQ(effect->originalScale(), kOrg);
    press();
    frames(10);
    expectNear(image->color, kGrey);
    frames(6);  // past 0.3 s: the shrink is done and the jolt has begun
    float zDrift = 0.0f;
    const float jolt = wobble(25, kPressed, &zDrift);
    EXPECT_GT(jolt, 0.1f);
    // 0.25 in x and 0.25 in y together lie about 0.354 from the settled scale.
    EXPECT_LE(jolt, 0.25f * std::sqrt(2.0f) + 1e-3f) << "a quarter unit in width and height at most";
    EXPECT_LT(zDrift, 1e-4f) << "depth is left alone";
    frames(5);
    // 46 frames, or 0.92 s, after the press the jolt has died away, and the next 20 frames must
    // show no remainder of it.
    expectNear(scale(), kPressed);
    EXPECT_LT(wobble(20, kPressed), 1e-4f);
}

TEST_F(PressEffectTest, EarlyReleaseGrowsBackWithoutAJolt) {
    press();
    frames(5);
    release();
    frames(16);
    expectNear(scale(), kOrg);
    expectNear(image->color, kWhite);
    // These 0.8 s reach well past the time at which a held press would have jolted, so a jolt left
    // waiting after the release would show.
    EXPECT_LT(wobble(40, kOrg), 1e-4f);
}

// Releases around the end of the shrink, one of them in the very frame whose
// tween pass finishes it: none may jolt or leave the object small.
class ReleaseNearShrinkEnd : public PressEffectTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReleaseNearShrinkEnd, StillGrowsBackWithoutAJolt) {
    press();
    frames(GetParam());
    release();
    frames(16);
    expectNear(scale(), kOrg);
    EXPECT_LT(wobble(40, kOrg), 1e-4f);
}

// 0.26, 0.28, 0.30 and 0.32 s, on both sides of the shrink's end at 0.3 s.
INSTANTIATE_TEST_SUITE_P(FramesHeld, ReleaseNearShrinkEnd, ::testing::Values(13, 14, 15, 16));

TEST_F(PressEffectTest, PressDuringTheGrowBackRestartsFromTheOwnSize) {
    press();
    frames(25);
    release();
    frames(5);
    EXPECT_GT(glm::distance(scale(), kOrg), 0.01f);
    press();
    // Checked before any frame runs: the press itself puts the full size back. Shrinking from the
    // half-grown size would make the button smaller with each quick press.
    expectNear(scale(), kOrg, 1e-6f);
    frames(16);
    // The wide tolerance leaves room for the jolt, which has begun by now.
    expectNear(scale(), kPressed, 0.05f);
}

// Through the UI: a press on the button, released off it, still springs back;
// a completed click does the same.
TEST_F(PressEffectTest, PointerReleaseAnywhereAndClicksSpringBack) {
    ui->pointerDown(1, {640, 360});
    frames(10);
    EXPECT_LT(scale().x, kOrg.x - 0.05f);
    // The button, 100 by 60 at scale 2, spans about 540 to 740 across and 300 to 420 in height, so
    // this point is far off it. The release must still reach the object that was pressed.
    ui->pointerUp(1, {10, 10});
    frames(20);
    expectNear(scale(), kOrg);
    expectNear(image->color, kWhite);

    // Press and release come with no frame between them, so the release must also undo a shrink
    // that has hardly begun.
    EXPECT_TRUE(ui->click("Canvas/Playbtn"));
    frames(20);
    expectNear(scale(), kOrg);
    expectNear(image->color, kWhite);
    EXPECT_LT(wobble(30, kOrg), 1e-4f);
}

}  // namespace
}  // namespace ws
