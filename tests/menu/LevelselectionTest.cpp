#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Menupage.h"
#include "tests/menu/MenuFixture.h"

namespace ws::test {
namespace {

std::string entry(int level) { return "Canvas/Levels/Grid/Level" + std::to_string(level); }

class LockStateTest : public MenuFixture, public ::testing::WithParamInterface<int> {};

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

INSTANTIATE_TEST_SUITE_P(Stored, LockStateTest, ::testing::Values(1, 7, 16));

using LevelselectionTest = MenuFixture;

TEST_F(LevelselectionTest, DimmingReachesFourTenthsBeforeThePageMovesAndClearsAtOnceOnClose) {
    load();
    run(3.0f);
    click("Canvas/Mainmenu/Set1/Play");
    EXPECT_FLOAT_EQ(get<ui::Image>("Canvas/Levels/Dim").color.a, 0.0f);
    run(0.16f);
    EXPECT_NEAR(get<ui::Image>("Canvas/Levels/Dim").color.a, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(localX("Canvas/Levels"), -1500.0f);
    EXPECT_EQ(get<ui::Image>("Canvas/Levels/Dim").color.r, 0.0f) << "only the alpha changes";
    run(0.5f);
    call("Canvas/Levels", "Levelsclose");
    EXPECT_FLOAT_EQ(get<ui::Image>("Canvas/Levels/Dim").color.a, 0.0f);
    run(0.16f);
    EXPECT_FALSE(active("Canvas/Levels"));
}

TEST_F(LevelselectionTest, ClosingWhileTheDimmingRunsLeavesItClear) {
    load();
    run(3.0f);
    click("Canvas/Mainmenu/Set1/Play");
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
    click(entry(2));
    EXPECT_EQ(Menupage::Levelselected, 1);
    EXPECT_FALSE(active("Canvas/Upgrade"));
}

}  // namespace
}  // namespace ws::test
