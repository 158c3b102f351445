/*
 * Drives the suit page by clicks and checks that its widgets, the dressed character and the stored
 * preferences agree. Tests start from a loaded menu that has run for three seconds; they may then
 * seed the store, open the page and browse to a suit by index. Costs are read from the page
 * component, so a changed price needs no edit here. Open levels are read while the menu loads, so
 * a test that seeds them has to load again.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/menu/Upgradepage.h"
#include "tests/menu/MenuFixture.h"

namespace ws::test {
namespace {

const std::string kPage = "Canvas/Upgrade";

class UpgradepageTest : public MenuFixture {
protected:
    void SetUp() override {
        load();
        // On a plain visit the opening camera flight and character move take 3 s, so this lets
        // them end before a test moves the character itself.
        run(3.0f);
    }
    Upgradepage& page() { return get<Upgradepage>(kPage); }
    std::string text(const std::string& path) { return get<ui::Text>(kPage + "/" + path).text; }
    bool shown(const std::string& path) { return active(kPage + "/" + path); }
    // Goes forward only: an index below the current one clicks nothing and fails the check. The
    // limit of five presses ends the loop if Next stops advancing; reaching suit 4 from suit 0
    // takes four. A failed assertion here leaves this helper, not the calling test.
    void browseTo(int index) {
        for (int i = 0; i < 5 && page()._count < index; ++i) click(kPage + "/Next");
        ASSERT_EQ(page()._count, index);
    }
    // Only the wings of `index` show, and the model wears its textures.
    void expectDressedAs(int index) {
        // Wings come in pairs, so integer division gives the owning suit: suit 2 shows Wing4 and
        // Wing5 and hides the other eight.
        for (int w = 0; w < 10; ++w) EXPECT_EQ(active("Character/Wing" + std::to_string(w)), w / 2 == index) << w;
        const std::string n = std::to_string(index);
        EXPECT_EQ(get<MeshRenderer>("Character/Body1").material().texture, "body1_" + n);
        EXPECT_EQ(get<MeshRenderer>("Character/Body2").material().texture, "body2_" + n);
        EXPECT_EQ(get<MeshRenderer>("Character/Bag").material().texture, "bag_" + n);
        EXPECT_EQ(get<MeshRenderer>("Character/Helmet").material().texture, "helmet_" + n);
        EXPECT_EQ(get<ui::Image>(kPage + "/Charimg").sprite, "suit" + n);
    }
};

TEST_F(UpgradepageTest, FreshInstallShowsTheFirstSuitReadyToPlay) {
    openUpgradePage();
    EXPECT_EQ(page()._count, 0);
    EXPECT_TRUE(shown("Play"));
    EXPECT_FALSE(shown("Buy"));
    EXPECT_FALSE(shown("Watch"));
    EXPECT_FALSE(shown("Share"));
    EXPECT_FALSE(shown("Costbar"));
    EXPECT_EQ(text("Costbar/Cost"), "");
    EXPECT_EQ(text("Balance"), "1000");
    expectDressedAs(0);
}

// One suit that is locked on a fresh store. The count is the expected text on the video button and
// is compared only when video is true, so suit 1 leaves it empty.
struct LockedSuit {
    int index;
    bool video;
    std::string count;
};

class LockedSuitTest : public UpgradepageTest, public ::testing::WithParamInterface<LockedSuit> {};

TEST_P(LockedSuitTest, LockedSuitOffersItsCostAndForTheLastThreeItsVideos) {
    const LockedSuit& s = GetParam();
    openUpgradePage();
    browseTo(s.index);
    EXPECT_FALSE(shown("Play"));
    EXPECT_TRUE(shown("Buy"));
    EXPECT_TRUE(shown("Costbar"));
    EXPECT_EQ(shown("Watch"), s.video);
    EXPECT_EQ(text("Costbar/Cost"), std::to_string(page().Totalcosttexts[static_cast<size_t>(s.index)]));
    if (s.video) {
        EXPECT_EQ(text("Watch/Count"), s.count);
    }
    expectDressedAs(s.index);
    // Looking at a locked suit must not move this number, which follows the unlocked suit and
    // changes on a purchase or a finished video count.
    EXPECT_EQ(page().Unlockedcharnumber, 0);
}

INSTANTIATE_TEST_SUITE_P(Suits, LockedSuitTest,
                         ::testing::Values(LockedSuit{1, false, ""}, LockedSuit{2, true, "5"}, LockedSuit{3, true, "7"},
                                           LockedSuit{4, true, "9"}));

TEST_F(UpgradepageTest, BuyingWithExactlyTheCostLeavesNothingAndUnlocksTheSuit) {
    const int cost = page().Totalcosttexts[1];
    // Written after the menu has loaded, so the purchase succeeds only if the page reads the
    // balance from the store later than that.
    store->setInt(Menupage::Totalcashavailable, cost);
    LogCapture log;
    openUpgradePage();
    browseTo(1);
    click(kPage + "/Buy");
    EXPECT_TRUE(log.contains("Avalilable " + std::to_string(cost) + " stored" + std::to_string(cost)));
    EXPECT_EQ(store->getInt(Menupage::Totalcashavailable), 0);
    // One digit per suit, suit 0 leftmost: "11000" means suits 0 and 1 are open.
    EXPECT_EQ(store->getString(Menupage::Totalupgradeunlocked), "11000");
    EXPECT_TRUE(shown("Play"));
    EXPECT_FALSE(shown("Buy"));
    EXPECT_EQ(text("Balance"), "0");
    EXPECT_EQ(page().Unlockedcharnumber, 1);
    EXPECT_FALSE(log.contains("Open store now"));
}

TEST_F(UpgradepageTest, BuyingWithOneLessOpensTheStoreAndStoresNothing) {
    const int cost = page().Totalcosttexts[1];
    // One below the cost, next to the exact cost in the test above, pins the limit: a balance
    // equal to the cost buys, anything less does not.
    store->setInt(Menupage::Totalcashavailable, cost - 1);
    LogCapture log;
    openUpgradePage();
    browseTo(1);
    click(kPage + "/Buy");
    EXPECT_TRUE(log.contains("Open store now"));
    EXPECT_EQ(store->getInt(Menupage::Totalcashavailable), cost - 1);
    EXPECT_EQ(store->getString(Menupage::Totalupgradeunlocked), "10000");
    // The character page leaves in 0.15 s while the store waits 0.25 s, then slides in over 0.35 s.
    EXPECT_TRUE(active("Canvas/Store"));
    // Just past the 0.15 s exit but before the 0.25 s wait ends, so the store is active yet still
    // at its starting place.
    run(0.16f);
    EXPECT_FALSE(active(kPage));
    EXPECT_FLOAT_EQ(localX("Canvas/Store"), -1500.0f);
    // Now about 0.36 s in, some 0.11 s into the slide; the next run passes its end at 0.60 s.
    run(0.2f);
    EXPECT_GT(localX("Canvas/Store"), -1500.0f);
    run(0.3f);
    EXPECT_NEAR(localX("Canvas/Store"), 0.0f, 1e-3f);
    EXPECT_EQ(get<ui::Text>("Canvas/Store/Item1/Label").text, "Buy");
}

TEST_F(UpgradepageTest, FivePressesOfTheVideoButtonUnlockTheThirdSuit) {
    LogCapture log;
    openUpgradePage();
    browseTo(2);
    // The counter starts at 5, so four presses leave 1 and the suit stays locked; the fifth
    // reaches 0 and unlocks it.
    for (int press = 1; press <= 4; ++press) click(kPage + "/Watch");
    EXPECT_EQ(store->getInt(Menupage::Charcount_2), 1);
    EXPECT_EQ(text("Watch/Count"), "1");
    EXPECT_EQ(store->getString(Menupage::Totalupgradeunlocked), "10000");
    click(kPage + "/Watch");
    EXPECT_EQ(store->getInt(Menupage::Charcount_2), 0);
    // Suit 2 opens while suit 1 stays locked: unlocking follows no order.
    EXPECT_EQ(store->getString(Menupage::Totalupgradeunlocked), "10100");
    EXPECT_TRUE(shown("Play"));
    EXPECT_FALSE(shown("Watch"));
    EXPECT_EQ(page().Unlockedcharnumber, 2);
    EXPECT_TRUE(log.contains("rewarded")) << "each press asks the ad facade for a video";
    // The other counters are untouched.
    EXPECT_EQ(store->getInt(Menupage::Charcount_3), 7);
}

TEST_F(UpgradepageTest, BackFromALockedSuitReturnsToTheLastUnlockedOne) {
    openUpgradePage();
    browseTo(3);
    expectDressedAs(3);
    click(kPage + "/Back");
    EXPECT_EQ(page()._count, 0);
    expectDressedAs(0);
    EXPECT_TRUE(shown("Play"));
    EXPECT_TRUE(active("Canvas/Levels"));
    // Long enough for the character's 1 s move back to its main mark, as well as for the page
    // change.
    run(1.1f);
    EXPECT_FALSE(active(kPage));
    EXPECT_NEAR(localX("Canvas/Levels"), 40.0f, 1e-3f);
    // The menu camera took the character back to its main mark.
    EXPECT_NEAR(glm::length(find("Character").transform().position() - Vec3(0, 2, 0)), 0.0f, 1e-3f);
}

TEST_F(UpgradepageTest, BrowsingStopsAtBothEndsWithoutASound) {
    openUpgradePage();
    // Lets the sound of opening the page die away, so that a playing source afterwards can only
    // come from the press under test.
    run(0.5f);
    AudioSource& clicks = get<AudioSource>("Clicks");
    ASSERT_FALSE(clicks.isPlaying());
    click(kPage + "/Prev");
    EXPECT_EQ(page()._count, 0);
    EXPECT_FALSE(clicks.isPlaying());
    browseTo(4);
    run(0.5f);
    ASSERT_FALSE(clicks.isPlaying());
    click(kPage + "/Next");
    EXPECT_EQ(page()._count, 4);
    EXPECT_FALSE(clicks.isPlaying());
    // A step that does move must sound, which shows that the silence checked above is not just a
    // mute source.
    click(kPage + "/Prev");
    EXPECT_EQ(page()._count, 3);
    EXPECT_TRUE(clicks.isPlaying());
}

TEST_F(UpgradepageTest, PlayStartsTheChosenLevelWithTheShownSuitAndNoOldSavePose) {
    store->setInt(Menupage::Totallevelsunlocked, 6);
    store->setString(Menupage::Totalupgradeunlocked, "10100");
    // Nonzero poses, so that the zeros checked after Play prove they were cleared.
    UIcontrol::Savepos = Vec3(1, 2, 3);
    UIcontrol::Saverot = Vec3(4, 5, 6);
    UIcontrol::Savecampos = Vec3(7, 8, 9);
    UIcontrol::Savecamrot = Vec3(10, 11, 12);
    load();  // the grid reads the open levels when the menu loads
    run(3.0f);
    LogCapture log;
    openUpgradePage(5);
    browseTo(2);
    click(kPage + "/Play");
    EXPECT_TRUE(active("Canvas/Loading"));
    // The player number counts from one: suit index 2 becomes player 3.
    EXPECT_EQ(UIcontrol::Playernumber, 3);
    for (const Vec3& v : {UIcontrol::Savepos, UIcontrol::Saverot, UIcontrol::Savecampos, UIcontrol::Savecamrot})
        EXPECT_EQ(v, Vec3(0.0f));
    EXPECT_TRUE(log.contains("Level 5"));
    // The loading screen shows first; the scene changes on the following frame.
    frame();
    EXPECT_EQ(engine->sceneName(), "Level5_1");
}

TEST_F(UpgradepageTest, PlayAfterTheLastLevelStaysOnTheLastLevel) {
    store->setInt(Menupage::Totallevelsunlocked, 16);
    load();
    // Set directly to one past the last level, then started by method name without opening the
    // page. The start must load level 15 and also write 15 back to this shared value.
    Menupage::Levelselected = 16;
    call(kPage, "Gogolevelnow");
    frame();
    EXPECT_EQ(engine->sceneName(), "Level15_1");
    EXPECT_EQ(Menupage::Levelselected, 15);
}

}  // namespace
}  // namespace ws::test
