/*
 * Drives the level grid of the test menu scene and checks which entries are open, how the dimming
 * runs, where a choice leads, and how paging and pictures change the tiles. The stored unlock
 * count and the picture service are put in place before load(), so the page meets them from its
 * first frame. Tests that come through the main menu run 3 seconds first, so that its panels have
 * settled before Play is pressed. Menupage::Levelselected carries the chosen level from page to
 * page and counts from 1.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Levelselection.h"
#include "game/menu/Menupage.h"
#include "game/state/LevelPictures.h"
#include "tests/menu/MenuFixture.h"

namespace ws::test {
namespace {

std::string entry(int level) { return "Canvas/Levels/Grid/Level" + std::to_string(level); }

class LockStateTest : public MenuFixture, public ::testing::WithParamInterface<int> {};

// With 7 stored, levels 1 to 7 must be clickable, white and without a padlock, while 8 to 15 are
// unclickable, grey at 0.6 and padlocked.
TEST_P(LockStateTest, LevelsUpToTheStoredCountAreOpenAndWhiteTheRestLockedAndGrey) {
    const int stored = GetParam();
    store->setInt(Menupage::Totallevelsunlocked, stored);
    load();
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const bool open = level <= stored;
        EXPECT_EQ(get<ui::Button>(entry(level)).interactable(), open);
        EXPECT_EQ(active(entry(level) + "/Lock"), !open);
        EXPECT_FALSE(active(entry(level) + "/Selectbtn"));
        const Color expected = open ? Color(1.0f) : Color(0.6f, 0.6f, 0.6f, 1.0f);
        EXPECT_EQ(get<ui::Image>(entry(level) + "/Levelimg").color, expected);
        EXPECT_EQ(get<ui::Text>(entry(level) + "/Leveltext").text, "Level " + std::to_string(level));
    }
    // A grid child without a button is left as the scene made it.
    EXPECT_TRUE(active("Canvas/Levels/Grid/Banner/Lock"));
}

// 1 opens the first entry alone, 7 puts the border inside the grid, and 16 is one past the last
// level, so all fifteen must be open.
INSTANTIATE_TEST_SUITE_P(Stored, LockStateTest, ::testing::Values(1, 7, 16));

using LevelselectionTest = MenuFixture;

TEST_F(LevelselectionTest, DimmingReachesFourTenthsBeforeThePageMovesAndClearsAtOnceOnClose) {
    load();
    run(3.0f);
    click("Canvas/Mainmenu/Set1/Play");
    EXPECT_FLOAT_EQ(get<ui::Image>("Canvas/Levels/Dim").color.a, 0.0f);
    // 16 frames end the fade, yet the page waits a quarter second before it slides, so its x is
    // still the parking place.
    run(0.16f);
    EXPECT_NEAR(get<ui::Image>("Canvas/Levels/Dim").color.a, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(localX("Canvas/Levels"), -1500.0f);
    EXPECT_EQ(get<ui::Image>("Canvas/Levels/Dim").color.r, 0.0f) << "only the alpha changes";
    // This makes 0.66 s since the click, past the end of the slide at 0.6 s, so the close starts
    // from a settled page.
    run(0.5f);
    call("Canvas/Levels", "Levelsclose");
    // No frame runs between the close and this check, so the alpha must be set directly rather
    // than faded out.
    EXPECT_FLOAT_EQ(get<ui::Image>("Canvas/Levels/Dim").color.a, 0.0f);
    run(0.16f);
    EXPECT_FALSE(active("Canvas/Levels"));
}

TEST_F(LevelselectionTest, ClosingWhileTheDimmingRunsLeavesItClear) {
    load();
    run(3.0f);
    click("Canvas/Mainmenu/Set1/Play");
    // Five frames leave the fade unfinished. If the close did not stop it, the following 0.2 s
    // would carry the alpha on to 0.4.
    run(0.05f);
    call("Canvas/Levels", "Levelsclose");
    run(0.2f);
    EXPECT_FLOAT_EQ(get<ui::Image>("Canvas/Levels/Dim").color.a, 0.0f);
}

TEST_F(LevelselectionTest, ChoosingALevelRemembersItAndHandsOverToTheCharacterPage) {
    store->setInt(Menupage::Totallevelsunlocked, 4);
    LogCapture log;
    load();
    run(3.0f);
    click("Canvas/Mainmenu/Set1/Play");
    run(0.7f);
    click(entry(3));
    EXPECT_TRUE(log.contains("Level select is : 3"));
    EXPECT_EQ(Menupage::Levelselected, 3);
    EXPECT_EQ(get<AudioSource>("Clicks").clip(), "levelclick");
    EXPECT_TRUE(active("Canvas/Upgrade"));
    // The grid is switched off 0.15 s after it starts to leave, while the character page is
    // already active and waiting to slide.
    run(0.16f);
    EXPECT_FALSE(active("Canvas/Levels"));
    run(1.0f);
    EXPECT_NEAR(localX("Canvas/Upgrade"), -20.0f, 1e-3f);
    // The menu camera took the character to its page mark.
    EXPECT_NEAR(glm::length(find("Character").transform().position() - Vec3(4, 1, 2)), 0.0f, 1e-3f);
}

TEST_F(LevelselectionTest, LockedEntriesCannotBeChosen) {
    load();
    run(3.0f);
    click("Canvas/Mainmenu/Set1/Play");
    run(0.7f);
    // Only level 1 is open in a fresh store. The click must still land, because the fixture's
    // click() fails the test otherwise, but it may not choose anything.
    click(entry(2));
    // 1 is what loading preselects, so finding it unchanged shows that the click on level 2 was
    // ignored.
    EXPECT_EQ(Menupage::Levelselected, 1);
    EXPECT_FALSE(active("Canvas/Upgrade"));
}

TEST_F(LevelselectionTest, MoreLevelsThanAPageHoldsGoOnPagesTurnedByTheArrows) {
    store->setInt(Menupage::Totallevelsunlocked, 7);
    load();
    auto& grid = get<Levelselection>("Canvas/Levels");
    // The page size changes after the grid was set up, so Showgridpage(0) below is needed to apply
    // it. Five per page spreads the 15 levels over three pages.
    grid.Tilesperpage = 5;
    // Reads each tile's own active flag, so the result does not depend on whether the page around
    // it is open.
    auto shown = [&] {
        std::vector<int> levels;
        for (int level = 1; level <= 15; ++level)
            if (find(entry(level)).activeSelf()) levels.push_back(level);
        return levels;
    };
    grid.Showgridpage(0);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    call("Canvas/Levels", "Nextpage");
    EXPECT_EQ(shown(), (std::vector<int>{6, 7, 8, 9, 10}));
    call("Canvas/Levels", "Prevpage");
    call("Canvas/Levels", "Prevpage");  // no page before the first
    EXPECT_EQ(grid.Gridpage, 0);
    // A page number past the end is clamped to the last page, just as turning back from page 0
    // stays there.
    grid.Showgridpage(99);
    EXPECT_EQ(grid.Gridpage, grid.Gridpages() - 1);
    // Opening the grid turns to the page of the level last chosen.
    Menupage::Levelselected = 12;
    // Level 12 lies on page (12 - 1) / 5 = 2, counted from zero, which holds levels 11 to 15.
    call("Canvas/Levels", "Levelsopen");
    EXPECT_EQ(shown(), (std::vector<int>{11, 12, 13, 14, 15}));
    // One page: every tile stays as the scene made it.
    grid.Tilesperpage = 0;
    grid.Showgridpage(0);
    EXPECT_EQ(grid.Gridpages(), 1);
}

TEST_F(LevelselectionTest, ALevelsPictureCoversItsStarButNotItsLock) {
    store->setInt(Menupage::Totallevelsunlocked, 1);
    // The returned pointer is kept so that pictures can be added later, while the grid is already
    // on screen.
    auto* pictures = engine->services().add<LevelPictures>(std::make_shared<LevelPictures>());
    load();
    auto& thumb1 = find(entry(1) + "/Thumb");
    auto& thumb2 = find(entry(2) + "/Thumb");
    run(3.0f);
    click("Canvas/Mainmenu/Set1/Play");
    frame();
    EXPECT_FALSE(thumb1.activeSelf()) << "no picture yet: the plain tile";
    pictures->set(1, "/pictures/one.png");
    frame();
    ASSERT_TRUE(thumb1.activeSelf()) << "a picture made while the grid is open shows at once";
    // With one level unlocked, level 2 is locked, so this picture tests the darkened case and the
    // first one the open case.
    pictures->set(2, "/pictures/two.png");
    frame();
    EXPECT_EQ(thumb1.getComponent<ui::Image>()->picture, "/pictures/one.png");
    EXPECT_FALSE(active(entry(1) + "/Levelimg"));
    // A locked level shows its picture darkened, and its padlock still.
    ASSERT_TRUE(thumb2.activeSelf());
    EXPECT_LT(thumb2.getComponent<ui::Image>()->color.r, 0.5f);
    EXPECT_TRUE(active(entry(2) + "/Lock"));
}

}  // namespace
}  // namespace ws::test
