// `--level N` leaves the run as the boot would: the ad facade and the quit dialog
// alive across loads, the launch counted, the screen kept awake.
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/AdManager.h"
#include "game/level/UIcontrol.h"
#include "game/menu/QuitPage.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

class LevelStartTest : public LevelScene {
protected:
    PrefStore& store() const { return *engine->services().get<PrefStore>(); }
    bool quitShown() const { return QuitPage::obj && QuitPage::obj->Quit_Page->activeSelf(); }
};

TEST_F(LevelStartTest, CommandLineLevelHasTheBootsSurvivors) {
    start(3,
          "{\"t\": 1.0, \"key\": \"Escape\", \"down\": true}\n"
          "{\"t\": 1.1, \"key\": \"Escape\", \"down\": false}\n"
          "{\"t\": 2.0, \"key\": \"Escape\", \"down\": true}\n"
          "{\"t\": 2.1, \"key\": \"Escape\", \"down\": false}\n");
    runFor(0.5);
    ASSERT_NE(AdManager::Instance(*engine), nullptr);
    EXPECT_EQ(store().getInt(AdManager::kSessionCountKey), 1);
    EXPECT_FALSE(engine->services().get<Device>()->screenSleepAllowed());

    ASSERT_TRUE(QuitPage::obj);
    EXPECT_FALSE(quitShown());
    runFor(0.7);
    EXPECT_TRUE(quitShown()) << "Escape opens the quit dialog over the level";
    runFor(1.0);
    EXPECT_FALSE(quitShown()) << "Escape again answers no";

    // A restart asks for an interstitial, and the facade outlives the reload.
    log.clear();
    hud().Resetlevl();
    EXPECT_EQ(log.count("Show Ad"), 1);
    runFor(0.5);
    EXPECT_EQ(engine->sceneName(), "Level3_1");
    ASSERT_NE(AdManager::Instance(*engine), nullptr);
    EXPECT_TRUE(QuitPage::obj);

    // Home to the menu: its own facade steps aside, the launch is not counted again.
    UIcontrol::obj->Gotohome();
    runWhileNot([&] { return engine->sceneName() == "Menu"; }, 3.0);
    runFor(0.5);
    EXPECT_EQ(store().getInt(AdManager::kSessionCountKey), 1);
    EXPECT_TRUE(QuitPage::obj);
}

}  // namespace
}  // namespace ws::test
