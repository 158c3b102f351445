// The first two seconds are the boot screen: the title and a loading bar that
// fills over the splash's second and the loader's, the timings unchanged.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests/menuflow/RealMenu.h"

namespace ws::test {
namespace {

class SplashTest : public RealMenu {
protected:
    float bar() const { return find("Bootscreen/Track/Bar").getComponent<ui::Image>()->fillAmount(); }
};

TEST_F(SplashTest, TitleAndLoadingBarFromTheFirstFrameToTheMenu) {
    start("");
    frame();
    ASSERT_EQ(engine->sceneName(), "Splash");
    EXPECT_TRUE(active("Bootscreen/Title"));
    EXPECT_EQ(find("Bootscreen/Title").getComponent<ui::Text>()->text, "WINGSUIT");
    EXPECT_TRUE(active("Bootscreen/Track/Bar"));
    runFor(0.5);
    EXPECT_NEAR(bar(), 0.25f, 0.03f);
    ASSERT_TRUE(runUntil([&] { return engine->sceneName() == "Loader"; }, 1.0));
    EXPECT_NEAR(now(), 1.0, 0.05);
    EXPECT_TRUE(active("Bootscreen/Title"));
    runFor(0.5);
    EXPECT_NEAR(bar(), 0.75f, 0.03f);
    ASSERT_TRUE(runUntil([&] { return engine->sceneName() == "Menu"; }, 1.0));
    EXPECT_NEAR(now(), 2.0, 0.05);
    EXPECT_EQ(engine->findObject("Bootscreen"), nullptr) << "the boot screen goes with its scene";
}

// The light sky band ends between the tagline and the loading bar on every screen
// shape, so neither the words nor the bar are cut by the seam.
TEST_F(SplashTest, TheSkySeamRunsBetweenTheTaglineAndTheBar) {
    start("");
    frame();
    auto rect = [&](const char* path) { return ui::UiLayout::frameOf(find(path))->screenRect(); };
    for (Vec2 screen : {Vec2(1280, 720), Vec2(800, 600), Vec2(1080, 1920), Vec2(2560, 1080), Vec2(1024, 768)}) {
        engine->services().get<ui::UiSystem>()->setScreenSize(screen);
        const float seam = rect("Bootscreen/Sky").min.y;  // screen y grows upwards
        EXPECT_LT(seam, rect("Bootscreen/Tagline").min.y) << screen.x << "x" << screen.y;
        EXPECT_LT(seam, rect("Bootscreen/Title").min.y) << screen.x << "x" << screen.y;
        EXPECT_GT(seam, rect("Bootscreen/Track").max.y) << screen.x << "x" << screen.y;
    }
}

}  // namespace
}  // namespace ws::test
