/*
 * Checks the settings page (graphics quality, mute, and the way back to the main menu) and the
 * store page with its cash balance. Settings tests begin with the page already open and at rest,
 * because SetUp() goes there through the main menu. Quality is kept in the settings store and cash
 * in the progress store, while mute is the static flag Soundmanager::Ismute, which is why it can
 * reach another scene. Store tests use the bare fixture and load the scene themselves.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/Soundmanager.h"
#include "game/menu/Menupage.h"
#include "game/menu/Storepage.h"
#include "tests/menu/MenuFixture.h"

namespace ws::test {
namespace {

const std::vector<std::string> kMenuSources = {"Music", "Clicks", "Playerloop", "Wind"};

class SettingsTest : public MenuFixture {
protected:
    // Leaves the settings page settled at its shown place and the main menu switched off. Each
    // test relies on that state.
    void SetUp() override {
        load();
        run(3.0f);
        click("Canvas/Mainmenu/Set1/Settings");
        run(0.7f);
    }
    std::string muteSprite() { return get<ui::Image>("Canvas/Settings/Mute").sprite; }
};

TEST_F(SettingsTest, QualityButtonCyclesStoresApartFromProgressAndLabelsIt) {
    EXPECT_EQ(get<ui::Text>("Canvas/Settings/Quality/Label").text, "GRAPHICS: MEDIUM");
    // The label starts at medium, so three clicks go once round the cycle and end where they
    // began.
    const char* expected[] = {"high", "low", "medium"};
    const char* labels[] = {"GRAPHICS: HIGH", "GRAPHICS: LOW", "GRAPHICS: MEDIUM"};
    for (int i = 0; i < 3; ++i) {
        click("Canvas/Settings/Quality");
        EXPECT_EQ(settings->get("quality"), expected[i]);
        EXPECT_EQ(get<ui::Text>("Canvas/Settings/Quality/Label").text, labels[i]);
    }
    // The progress store must not gain the key, or the device's quality setting would become part
    // of the player's progress.
    EXPECT_FALSE(store->hasKey("quality"));
}

TEST_F(SettingsTest, MuteSilencesEveryMenuSourceAndUnmuteBringsThemBackWithAClick) {
    ASSERT_EQ(muteSprite(), "sound_on");
    ASSERT_TRUE(get<AudioSource>("Music").isPlaying());
    run(0.3f);  // the page's own click has ended
    click("Canvas/Settings/Mute");
    EXPECT_TRUE(Soundmanager::Ismute);
    for (const std::string& s : kMenuSources) EXPECT_TRUE(get<AudioSource>(s).mute()) << s;
    EXPECT_EQ(get<AudioSource>("Music").heardVolume(), 0.0f);
    EXPECT_FALSE(get<AudioSource>("Clicks").isPlaying()) << "muting makes no click";
    EXPECT_EQ(muteSprite(), "sound_off");

    click("Canvas/Settings/Mute");
    EXPECT_FALSE(Soundmanager::Ismute);
    for (const std::string& s : kMenuSources) EXPECT_FALSE(get<AudioSource>(s).mute()) << s;
    // Unmuting plays the click, which can be heard only if the flag is cleared on the source as
    // well.
    EXPECT_TRUE(get<AudioSource>("Clicks").isPlaying());
    EXPECT_GT(get<AudioSource>("Clicks").heardVolume(), 0.0f);
    EXPECT_GT(get<AudioSource>("Music").heardVolume(), 0.0f);
    EXPECT_EQ(muteSprite(), "sound_on");
}

TEST_F(SettingsTest, TheMuteChoiceCarriesIntoALevel) {
    click("Canvas/Settings/Mute");
    click("Canvas/Settings/Back");
    // The main menu waits a quarter second and then slides in, so a full second lets it settle
    // before openUpgradePage() presses its Play button.
    run(1.0f);
    openUpgradePage();
    click("Canvas/Upgrade/Play");
    frame();
    ASSERT_EQ(engine->sceneName(), "Level1_1");
    // One more frame runs in the level before its sources are read, so that they have had time to
    // take over the mute flag.
    frame();
    for (const char* s : {"Heli", "Amb", "Music"}) EXPECT_TRUE(get<AudioSource>(s).mute()) << s;
}

TEST_F(SettingsTest, OpeningShowsTheSpriteOfAFlagChangedWhileClosed) {
    click("Canvas/Settings/Back");
    run(0.5f);
    // The flag is changed without the button, so the sprite is still the old one until the page
    // reads the flag on opening.
    Soundmanager::Ismute = true;
    click("Canvas/Mainmenu/Set1/Settings");
    EXPECT_EQ(muteSprite(), "sound_off");
}

TEST_F(SettingsTest, BackLeavesInAFifteenthAndTheMainMenuStartsInAQuarterSecond) {
    // These two assertions confirm the starting state, as the times below mean nothing from a page
    // still in motion.
    ASSERT_NEAR(localX("Canvas/Settings"), 25.0f, 1e-3f);
    ASSERT_FALSE(active("Canvas/Mainmenu"));
    click("Canvas/Settings/Back");
    EXPECT_TRUE(active("Canvas/Mainmenu"));
    run(0.14f);
    EXPECT_TRUE(active("Canvas/Settings"));
    run(0.02f);
    EXPECT_FALSE(active("Canvas/Settings"));
    EXPECT_NEAR(localX("Canvas/Settings"), -1500.0f, 1e-3f);
    // The panels start at 0.25 s, so they are still parked at 0.24 s and have moved by 0.27 s.
    run(0.08f);  // 0.24 s after the press
    EXPECT_FLOAT_EQ(localY("Canvas/Mainmenu/Set1"), -1000.0f);
    run(0.03f);
    EXPECT_GT(localY("Canvas/Mainmenu/Set1"), -1000.0f);
    run(0.4f);
    EXPECT_NEAR(localY("Canvas/Mainmenu/Set1"), 0.0f, 1e-3f);
}

TEST_F(SettingsTest, MoreGamesIsLoggedAndAskedOfTheAdFacade) {
    LogCapture log;
    click("Canvas/Settings/Moregames");
    EXPECT_TRUE(log.contains("Moregames"));
    EXPECT_TRUE(log.contains("/store/apps/developer")) << "the developer's page was asked for";
}

using StorepageTest = MenuFixture;

TEST_F(StorepageTest, AddcashCreditsTheStoredBalanceWithOrWithoutTheStorePage) {
    store->setInt(Menupage::Totalcashavailable, 1000);
    // Addcash takes the engine as an argument and works on the store alone, so 1000 + 500 gives
    // 1500 even before a scene is loaded.
    Storepage::Addcash(*engine, 500);  // no scene loaded: no store page exists
    EXPECT_EQ(store->getInt(Menupage::Totalcashavailable), 1500);
    load();
    // The same method called by name with just the amount adds to the balance already stored: 1500
    // + 250 = 1750.
    call("Canvas/Store", "Addcash", 250);  // as a scene control would
    EXPECT_EQ(store->getInt(Menupage::Totalcashavailable), 1750);
}

TEST_F(StorepageTest, ItemsReadBuyAndLogTheirNumberFromZero) {
    LogCapture log;
    load();
    EXPECT_EQ(get<ui::Text>("Canvas/Store/Item1/Label").text, "Buy");
    EXPECT_EQ(get<ui::Text>("Canvas/Store/Item2/Label").text, "Buy");
    call("Canvas/Store", "Purchaseitem", 1);
    call("Canvas/Store", "Purchaseitem", 2);
    // The argument counts from 1 and the logged number from 0, so a call with 1 logs "Item 0".
    // Each must appear exactly once.
    EXPECT_EQ(log.count("Item 0"), 1);
    EXPECT_EQ(log.count("Item 1"), 1);
}

TEST_F(StorepageTest, BackReturnsToTheCharacterPageWithoutRefreshingIt) {
    load();
    run(3.0f);
    openUpgradePage();
    click("Canvas/Upgrade/Store");
    run(0.7f);
    // The cash is added while the character page is hidden behind the store, so its label is now
    // out of step with the stored balance.
    Storepage::Addcash(*engine, 300);
    click("Canvas/Store/Back");
    EXPECT_TRUE(active("Canvas/Upgrade"));
    run(0.7f);
    EXPECT_FALSE(active("Canvas/Store"));
    EXPECT_NEAR(localX("Canvas/Upgrade"), -20.0f, 1e-3f);
    // The label keeps the 1000 it had before the store was opened. A refresh on return would have
    // raised it by 300, to 1300.
    EXPECT_EQ(get<ui::Text>("Canvas/Upgrade/Balance").text, "1000");
}

}  // namespace
}  // namespace ws::test
