// The windowed game's ad cards over a level: while the full-screen card is up the
// level under it stands still (intro, jump, countdown), and closing it resumes.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdCards.h"
#include "game/level/UIcontrol.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

class AdPauseTest : public LevelScene {};

TEST_F(AdPauseTest, InterstitialOnRestartHoldsTheLevelUntilClosed) {
    start(3);
    AdCards* cards = AdCards::install(*engine);
    runFor(2.0);  // the first interstitial has loaded
    hud().Resetlevl();  // no save point: the level reloads, and the interstitial shows
    runFor(0.1);
    ASSERT_TRUE(cards->card()) << "no card for the restart's interstitial";
    EXPECT_EQ(engine->sceneName(), "Level3_1");

    const double gameTime = engine->time().time();
    const float rest = hud().targetseconds;
    const Vec3 camera = find("Camerarig").transform().position();
    runFor(3.0);
    EXPECT_DOUBLE_EQ(engine->time().time(), gameTime) << "game time ran under the card";
    EXPECT_FLOAT_EQ(hud().targetseconds, rest);
    EXPECT_EQ(find("Camerarig").transform().position(), camera) << "the intro flew on under the card";

    ASSERT_TRUE(engine->services().get<ui::UiSystem>()->click("Adcard/Close"));
    runFor(1.0);
    EXPECT_FALSE(cards->card());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_GT(engine->time().time(), gameTime + 0.9);
    EXPECT_LT(hud().targetseconds, rest - 0.9f);
}

TEST_F(AdPauseTest, ClosingGivesBackAPauseThatWasThereBefore) {
    start(3);
    AdCards* cards = AdCards::install(*engine);
    runFor(0.5);
    hud().Pausenow();
    cards->showInterstitial({});
    runFor(0.2);
    ASSERT_TRUE(engine->services().get<ui::UiSystem>()->click("Adcard/Close"));
    runFor(0.2);
    EXPECT_EQ(timeScale(), 0.0f) << "the pause panel is still up";
    EXPECT_TRUE(active("Canvas/Pauseset"));
}

}  // namespace
}  // namespace ws::test
