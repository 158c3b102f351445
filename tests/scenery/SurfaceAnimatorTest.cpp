/*
 * Checks how two components scroll a texture by writing its offset on a MeshRenderer. The fixture
 * builds a two-material surface in code, the test changes the component's public settings before
 * the first frame, and frames() then advances the clock by 0.02 s steps. Reading the offsets back
 * shows the difference between the two: MaterialMover adds up an offset of its own, while
 * ArrowPanelAnimation works its scroll out from the game time.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/scenery/ArrowPanelAnimation.h"
#include "game/scenery/MaterialMover.h"
#include "game/scenery/SceneryTypes.h"

namespace ws {
namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame

class SurfaceTest : public ::testing::Test {
protected:
    SurfaceTest() : engine(EngineConfig{}) {
        registerRenderTypes(TypeRegistry::instance());
        registerSceneryTypes(TypeRegistry::instance());
    }
    // A surface with two materials; the first has its main texture already shifted.
    template <class T>
    T* surface(const std::string& name, MeshRenderer** renderer = nullptr) {
        // The renderer is added before the component under test, so it is there whenever the
        // component looks for it.
        Object* o = engine.createObject(name);
        auto* r = o->addComponent<MeshRenderer>();
        r->setTextureOffset("_MainTex", kFirstOffset, 0);
        // Asking for index 1 gives the renderer its second material, whose offsets start at zero.
        r->material(1);
        if (renderer) *renderer = r;
        return o->addComponent<T>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    static constexpr Vec2 kFirstOffset{0.3f, 0.7f};
    Engine engine;
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// 50 frames are 1 s, so the offset reaches 7 and is not wrapped back into the range 0 to 1.
TEST_F(SurfaceTest, MaterialMoverScrollsSevenWidthsPerSecondByDefault) {
    MeshRenderer* r = nullptr;
    auto* mover = surface<MaterialMover>("Water", &r);
    r->setTextureOffset("_MainTex", Vec2(0.0f), 0);
    frames(50);
    expectNear(r->textureOffset("_MainTex", 0), {7.0f, 0.0f});
    expectNear(mover->offset(), {7.0f, 0.0f});
    expectNear(r->textureOffset("_MainTex", 1), {0.0f, 0.0f});
}

TEST_F(SurfaceTest, MaterialMoverMovesTheNamedTextureOfTheChosenMaterial) {
    MeshRenderer* r = nullptr;
    auto* mover = surface<MaterialMover>("Belt", &r);
    mover->materialIndex = 1;
    mover->textureName = "_DetailTex";
    mover->uvAnimationRate = Vec2(0.5f, -2.0f);
    // Half a second at (0.5, -2) per second gives (0.25, -1). The two checks after it show that
    // neither the other texture of that material nor the other material is touched.
    frames(25);
    expectNear(r->textureOffset("_DetailTex", 1), {0.25f, -1.0f});
    expectNear(r->textureOffset("_MainTex", 1), {0.0f, 0.0f});
    expectNear(r->textureOffset("_MainTex", 0), kFirstOffset);
}

// The surface starts at (0.3, 0.7), yet ten frames give (1.4, 0): the mover writes its own count
// over the offset instead of adding to it. While the renderer is off the count goes on unseen, so
// the first frame after switching it on jumps from 1.4 to 31 * 0.14 = 4.34.
TEST_F(SurfaceTest, MaterialMoverKeepsCountingWhileTheRendererIsOff) {
    MeshRenderer* r = nullptr;
    surface<MaterialMover>("Water", &r);
    frames(10);
    expectNear(r->textureOffset("_MainTex", 0), {1.4f, 0.0f});
    r->setEnabled(false);
    frames(20);
    expectNear(r->textureOffset("_MainTex", 0), {1.4f, 0.0f});
    r->setEnabled(true);
    frames(1);
    expectNear(r->textureOffset("_MainTex", 0), {7.0f * 31 * kFrame, 0.0f});
}

TEST_F(SurfaceTest, MaterialMoverWithoutARendererWarnsOnce) {
    LogCapture log;
    engine.createObject("Bare")->addComponent<MaterialMover>();
    frames(5);
    EXPECT_EQ(log.count("MaterialMover on 'Bare' has no MeshRenderer"), 1);
}

// One combination of the three flags with the way it should scroll. front picks the vertical axis;
// backward reverses that axis only, and toLeft reverses the horizontal one only.
struct ArrowCase {
    const char* name;
    bool front, backward, toLeft;
    Vec2 direction;  // of the moving coordinate; the other one stays at the first material's
};

// Takes the surface helpers from SurfaceTest and adds the flag cases as the parameter.
class ArrowPanelTest : public SurfaceTest, public ::testing::WithParamInterface<ArrowCase> {};

// Two units per second: after 0.5 s of game time the scroll is 1, signed by the flags.
TEST_P(ArrowPanelTest, ScrollsWithTheGameTimeOnItsAxis) {
    const ArrowCase c = GetParam();
    MeshRenderer* r = nullptr;
    auto* arrows = surface<ArrowPanelAnimation>("Arrows", &r);
    arrows->AnimationSpeed = 2.0f;
    arrows->front = c.front;
    arrows->backward = c.backward;
    arrows->ToLeft = c.toLeft;
    frames(25);
    // Taken from the engine's clock rather than from 25 * 0.02, so the expected value follows the
    // same time the component reads; the next line checks that this is the half second the cases
    // assume.
    const float scroll = 2.0f * static_cast<float>(engine.time().time());
    EXPECT_NEAR(scroll, 1.0f, 1e-4f);
    // The coordinate that does not scroll must equal the first material's starting one, 0.3 for x
    // or 0.7 for y, and not zero.
    const Vec2 expected = c.front ? Vec2(kFirstOffset.x, c.direction.y * scroll)
                                  : Vec2(c.direction.x * scroll, kFirstOffset.y);
    expectNear(r->textureOffset("_MainTex", 0), expected);
    EXPECT_NEAR(arrows->offset, c.front ? expected.y : expected.x, 1e-4f);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Flags, ArrowPanelTest,
                         ::testing::Values(ArrowCase{"Up", true, false, false, {0, 1}},
                                           ArrowCase{"Down", true, true, false, {0, -1}},
                                           ArrowCase{"UpIgnoresToLeft", true, false, true, {0, 1}},
                                           ArrowCase{"Right", false, false, false, {1, 0}},
                                           ArrowCase{"Left", false, false, true, {-1, 0}},
                                           ArrowCase{"RightIgnoresBackward", false, true, false, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second material's own offset is zero, but its x becomes 0.3, read from the first material.
// Ten frames at the default speed of 1 give the 0.2 on y.
TEST_F(SurfaceTest, ArrowPanelOnALaterMaterialKeepsTheFirstMaterialsOtherCoordinate) {
    MeshRenderer* r = nullptr;
    auto* arrows = surface<ArrowPanelAnimation>("Arrows", &r);
    arrows->indexValue = 1;
    arrows->front = true;
    frames(10);
    expectNear(r->textureOffset("_MainTex", 1), {kFirstOffset.x, 0.2f});
    expectNear(r->textureOffset("_MainTex", 0), kFirstOffset);
}

// The late panel has lived for 7 frames but shows the scroll of all 37, which is 0.74. Counting
// from its own start would give 0.14 and put the two out of step.
TEST_F(SurfaceTest, ArrowPanelsWithEqualSettingsScrollInStepHoweverLateTheyStart) {
    MeshRenderer* early = nullptr;
    MeshRenderer* late = nullptr;
    surface<ArrowPanelAnimation>("Early", &early);
    frames(30);
    auto* second = surface<ArrowPanelAnimation>("Late", &late);
    static_cast<void>(second);
    frames(7);
    expectNear(late->textureOffset("_MainTex", 0), early->textureOffset("_MainTex", 0));
    EXPECT_NEAR(late->textureOffset("_MainTex", 0).x, 37 * kFrame, 1e-4f);
}

}  // namespace
}  // namespace ws
