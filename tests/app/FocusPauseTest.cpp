// Losing the window's focus mid-level pauses the level, except where the HUD
// refuses a pause (the tutorial levels).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/FocusPause.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/level/UIcontrol.h"

namespace ws {
namespace {

// The parameter is the level number. The engine is made afresh for each test, so a pause in one
// does not reach the next.
class FocusPauseTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("ws-focus-" + std::to_string(rd()));
        Options o;
        o.headless = true;
        o.dataDir = dir.string();
        o.level = GetParam();
        std::string error;
        engine = GameSetup::makeEngine(o, error);
        // A fatal failure here skips the test body, yet TearDown still runs; resetting an empty
        // engine pointer is harmless.
        ASSERT_TRUE(engine) << error;
        ASSERT_TRUE(GameSetup::loadFirstScene(*engine, o));
    }
    void TearDown() override {
        // The engine must be gone before its data folder is deleted.
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    // Runs frames until the HUD's controls are active in the scene, giving up after 1200. The
    // pointers are tested first because the HUD may not exist yet in early frames.
    bool runUntilControlsShow() {
        for (int i = 0; i < 60 * 20; ++i) {
            engine->frame(GameSetup::kHeadlessFrame);
            if (UIcontrol::obj && UIcontrol::obj->_Controlset && UIcontrol::obj->_Controlset->activeInHierarchy())
                return true;
        }
        return false;
    }
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
};

TEST_P(FocusPauseTest, LeavingTheWindowPausesOnlyOutsideTheTutorials) {
    ASSERT_TRUE(runUntilControlsShow());
    const bool tutorial = GetParam() <= 2;
    // Compared with later instead of assuming 1, so gaining focus and an unrelated event are shown
    // to leave the time scale alone.
    const float scaleBefore = engine->time().timeScale();
    FocusPause::onEvent(WindowFocus{true});
    FocusPause::onEvent(KeyInput{});
    EXPECT_EQ(engine->time().timeScale(), scaleBefore);

    FocusPause::onEvent(WindowFocus{false});
    // The pause is checked after a frame has passed since the event.
    engine->frame(GameSetup::kHeadlessFrame);
    if (tutorial) {
        EXPECT_FALSE(UIcontrol::obj->_Pauseset->activeSelf());
    } else {
        EXPECT_EQ(engine->time().timeScale(), 0.0f);
        EXPECT_TRUE(UIcontrol::obj->_Pauseset->activeSelf());
        FocusPause::onEvent(WindowFocus{true});  // the player resumes, not the window
        engine->frame(GameSetup::kHeadlessFrame);
        EXPECT_EQ(engine->time().timeScale(), 0.0f);
    }
}

TEST_P(FocusPauseTest, APhonesAppGoingIntoTheBackgroundPausesLikeLeavingTheWindow) {
    ASSERT_TRUE(runUntilControlsShow());
    const bool tutorial = GetParam() <= 2;
    FocusPause::onEvent(AppBackground{false}, *engine);  // coming back changes nothing
    engine->frame(GameSetup::kHeadlessFrame);
    EXPECT_FALSE(UIcontrol::obj->_Pauseset->activeSelf());
    FocusPause::onEvent(AppBackground{true}, *engine);
    engine->frame(GameSetup::kHeadlessFrame);
    // The pause menu must show on level 3 and stay hidden on level 1.
    EXPECT_EQ(UIcontrol::obj->_Pauseset->activeSelf(), !tutorial);
}

// One level from each side of the tutorial limit: 1 expects no pause, 3 expects one.
INSTANTIATE_TEST_SUITE_P(Levels, FocusPauseTest, ::testing::Values(1, 3));

}  // namespace
}  // namespace ws
