/*
 * Follows the main menu from scene load to the moment it gives way to another page, both on a
 * normal visit and on return from a completed level. The static flags and the stored progress are
 * set before load(), because the first frames read them. Times are checked a frame or two either
 * side of the expected moment, counting the single 0.01 s frame that load() has already run.
 * Panels are judged by local y: the two sets rest at 0 and park at -1000 and 1000.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/camera/Menucamfollow.h"
#include "game/menu/Menupage.h"
#include "tests/menu/MenuFixture.h"

namespace ws::test {
namespace {

using MainMenuTest = MenuFixture;

TEST_F(MainMenuTest, NormalVisitHoldsStillForTwoSecondsThenFramesAndPanelsSlideIn) {
    LogCapture log;
    load();
    EXPECT_TRUE(log.contains("str 1"));
    EXPECT_FLOAT_EQ(localY("Canvas/Mainmenu/Set1"), -1000.0f);
    EXPECT_FLOAT_EQ(localY("Canvas/Mainmenu/Set2"), 1000.0f);
    // Together with the frame inside load() this makes 1.99 s, the last moment before the two
    // second hold ends.
    run(1.98f);
    EXPECT_FLOAT_EQ(localY("Canvas/Mainmenu/Set1"), -1000.0f);
    EXPECT_FLOAT_EQ(localY("Canvas/Mainmenu/Set2"), 1000.0f);
    EXPECT_FLOAT_EQ(localY("Canvas/Mainmenu/Frame1"), -700.0f);
    EXPECT_FLOAT_EQ(localY("Canvas/Mainmenu/Frame2"), 700.0f);

    // The highest position is tracked frame by frame, because the resting place of 0 alone would
    // not show that the panel swung past it.
    float overshoot = -1e9f;
    for (int i = 0; i < 80; ++i) {
        frame();
        overshoot = std::max(overshoot, localY("Canvas/Mainmenu/Set1"));
    }
    EXPECT_NEAR(localY("Canvas/Mainmenu/Frame1"), -325.0f, 1e-3f);
    EXPECT_NEAR(localY("Canvas/Mainmenu/Frame2"), 325.0f, 1e-3f);
    EXPECT_NEAR(localY("Canvas/Mainmenu/Set1"), 0.0f, 1e-3f);
    EXPECT_NEAR(localY("Canvas/Mainmenu/Set2"), 0.0f, 1e-3f);
    EXPECT_GT(overshoot, 1.0f);
    EXPECT_FLOAT_EQ(get<AudioSource>("Music").volume(), 1.0f);
    EXPECT_TRUE(active("Canvas/Mainmenu"));
    EXPECT_FALSE(active("Canvas/Upgrade"));
}

TEST_F(MainMenuTest, ArrivalFromACompletedLevelOpensTheCharacterPageAtHalfASecond) {
    store->setInt(Menupage::Totallevelsunlocked, 5);
    Menupage::Islevelcomplete = true;
    load();
    run(0.05f);
    EXPECT_FALSE(Menupage::Islevelcomplete);
    ASSERT_TRUE(Menucamfollow::Obj);
    EXPECT_FLOAT_EQ(Menucamfollow::Obj->cameraPathTime(), 0.5f) << "the camera saw the flag before it was cleared";
    EXPECT_EQ(Menupage::Levelselected, 5);

    // The clock now stands at 0.49 s (0.01 + 0.05 + 0.43), one frame before the change of pages.
    run(0.43f);
    EXPECT_TRUE(active("Canvas/Mainmenu"));
    EXPECT_FALSE(active("Canvas/Upgrade"));
    run(0.04f);  // 0.5 s
    EXPECT_FALSE(active("Canvas/Mainmenu"));
    EXPECT_TRUE(active("Canvas/Upgrade"));
    // The character page is active but still parked, since its slide has a waiting time of its
    // own.
    EXPECT_FLOAT_EQ(localX("Canvas/Upgrade"), -1500.0f);
    run(0.7f);
    EXPECT_NEAR(localX("Canvas/Upgrade"), -20.0f, 1e-3f);
    EXPECT_NEAR(localY("Canvas/Mainmenu/Frame1"), -325.0f, 1e-3f);
    // About 3.2 s have passed since loading, well beyond the two seconds after which a normal
    // visit would bring the panels in.
    run(2.0f);
    // The character went to its page mark, and the main menu's panels never came in.
    EXPECT_NEAR(glm::length(find("Character").transform().position() - Vec3(4, 1, 2)), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(localY("Canvas/Mainmenu/Set1"), -1000.0f);
    EXPECT_FLOAT_EQ(localY("Canvas/Mainmenu/Set2"), 1000.0f);
}

// One case: the unlock count put in the store before loading, and the level that must be selected
// afterwards.
struct Preselection {
    int stored;
    int preselected;
};

class PreselectionTest : public MenuFixture, public ::testing::WithParamInterface<Preselection> {};

// The highest open level is preselected; 16 (all fifteen done) has no scene, so it plays 15.
TEST_P(PreselectionTest, HighestOpenLevelIsPreselectedWithinTheFifteenLevels) {
    store->setInt(Menupage::Totallevelsunlocked, GetParam().stored);
    // 9 differs from the result expected in each case, so a load that left the old choice in place
    // would fail.
    Menupage::Levelselected = 9;
    load();
    EXPECT_EQ(Menupage::Levelselected, GetParam().preselected);
}

INSTANTIATE_TEST_SUITE_P(Stored, PreselectionTest,
                         ::testing::Values(Preselection{1, 1}, Preselection{5, 5}, Preselection{15, 15},
                                           Preselection{16, 15}));

TEST_F(MainMenuTest, LevelButtonTakesThePanelsOutHalvesTheMusicAndOpensTheGrid) {
    load();
    run(3.0f);
    click("Canvas/Mainmenu/Set1/Play");
    EXPECT_FLOAT_EQ(get<AudioSource>("Music").volume(), 0.5f);
    EXPECT_EQ(get<AudioSource>("Clicks").clip(), "click");
    EXPECT_TRUE(active("Canvas/Levels"));
    // The menu is switched off at 0.15 s, so it is looked at after 0.14 s and again after 0.16 s.
    run(0.14f);
    EXPECT_TRUE(active("Canvas/Mainmenu"));
    run(0.02f);
    EXPECT_FALSE(active("Canvas/Mainmenu"));
    // Positions can still be read from the inactive menu, and they show that the panels finished
    // their way out before it was switched off.
    EXPECT_NEAR(localY("Canvas/Mainmenu/Set1"), -1000.0f, 1e-3f);
    EXPECT_NEAR(localY("Canvas/Mainmenu/Set2"), 1000.0f, 1e-3f);
    run(0.5f);
    EXPECT_NEAR(localX("Canvas/Levels"), 40.0f, 1e-3f);

    // Back: the main menu returns and the music is full again.
    click("Canvas/Levels/Back");
    EXPECT_TRUE(active("Canvas/Mainmenu"));
    EXPECT_FLOAT_EQ(get<AudioSource>("Music").volume(), 1.0f);
    run(0.7f);
    EXPECT_NEAR(localY("Canvas/Mainmenu/Set1"), 0.0f, 1e-3f);
    EXPECT_FALSE(active("Canvas/Levels"));
}

TEST_F(MainMenuTest, TwoPanelLeavingActionsWithinTheSlideDeactivateOnce) {
    load();
    run(3.0f);
    call("Canvas/Mainmenu", "Menudown");
    run(0.1f);
    // The second call comes at 0.1 s, before the first one's deactivation is due at 0.15 s, and
    // must replace it. The menu is therefore still active at 0.2 s and gone at 0.26 s, as the new
    // time is 0.1 + 0.15 = 0.25 s.
    call("Canvas/Mainmenu", "Menudown");
    run(0.1f);
    EXPECT_TRUE(active("Canvas/Mainmenu"));
    run(0.06f);
    EXPECT_FALSE(active("Canvas/Mainmenu"));
}

TEST_F(MainMenuTest, EveryPageComesFromTheSceneFileWithItsReferences) {
    // The capture starts before load(), so that messages written while the scene is being built
    // are examined too.
    LogCapture log;
    load();
    run(0.5f);
    for (const LogLine& l : log.lines()) {
        EXPECT_NE(l.level, LogLevel::Error) << l.text;
        EXPECT_EQ(l.text.find("missing reference"), std::string::npos) << l.text;
    }
}

}  // namespace
}  // namespace ws::test
