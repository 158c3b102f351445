/*
 * Loads the Dressing scene once and compares the fields of four components with the values the
 * scene gives them. The test itself runs no frame, so what it sees is the state straight after
 * loading, before an animation could change it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/scenery/ArrowPanelAnimation.h"
#include "game/scenery/CameraRotate.h"
#include "game/scenery/ClickButtonEffect.h"
#include "game/scenery/MaterialMover.h"
#include "game/scenery/SceneryTypes.h"

namespace ws {
namespace {

// Every content field of the dressing components is set from a scene file
// (the path movers' fields are covered by the Movers scene).
TEST(SceneryContent, EveryFieldLoadsFromTheScene) {
    registerRenderTypes(TypeRegistry::instance());
    registerUiTypes(TypeRegistry::instance());
    registerSceneryTypes(TypeRegistry::instance());
    Engine engine(EngineConfig{SCENERY_TEST_CONTENT});
    // Fatal on failure, because the component pointers below are used without a null check.
    ASSERT_TRUE(engine.loadSceneNow("Dressing"));

    auto* mover = engine.findComponent<MaterialMover>();
    // These differ from what a mover has by default (the first material, its main texture, 7 per
    // second along x), so a field that was not loaded would show.
    EXPECT_EQ(mover->materialIndex, 1);
    EXPECT_EQ(mover->uvAnimationRate, Vec2(0, 0.5f));
    EXPECT_EQ(mover->textureName, "_BumpMap");

    auto* arrows = engine.findComponent<ArrowPanelAnimation>();
    EXPECT_FLOAT_EQ(arrows->AnimationSpeed, 3.0f);
    EXPECT_TRUE(arrows->front);
    EXPECT_TRUE(arrows->backward);
    EXPECT_TRUE(arrows->ToLeft);
    // A running panel overwrites this field with its scroll, so the loaded value can be seen only
    // before it is updated.
    EXPECT_FLOAT_EQ(arrows->offset, 0.5f);
    EXPECT_EQ(arrows->indexValue, 2);

    auto* orbit = engine.findComponent<CameraRotate>();
    EXPECT_EQ(orbit->targetObject.get(), engine.findObject("Pivot"));
    EXPECT_EQ(orbit->targetOffset, Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(orbit->averageDistance, 7.0f);
    EXPECT_FLOAT_EQ(orbit->maxDistance, 12.0f);
    EXPECT_FLOAT_EQ(orbit->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(orbit->xSpeed, 150.0f);
    EXPECT_FLOAT_EQ(orbit->ySpeed, 120.0f);
    EXPECT_EQ(orbit->yMinLimit, -30);
    EXPECT_EQ(orbit->yMaxLimit, 60);
    EXPECT_EQ(orbit->zoomSpeed, 20);
    EXPECT_FLOAT_EQ(orbit->zoomDampening, 4.0f);
    EXPECT_FLOAT_EQ(orbit->rotateOnOff, 3.0f);
    // A derived value rather than a field of the scene: it must already match averageDistance
    // without a frame having run.
    EXPECT_FLOAT_EQ(orbit->wantedDistance(), 7.0f) << "set up from the loaded distance";

    auto* press = engine.findComponent<ClickButtonEffect>();
    EXPECT_EQ(press->originalScale(), Vec3(1.5f, 1.5f, 1.0f)) << "recorded as placed";
}

}  // namespace
}  // namespace ws
