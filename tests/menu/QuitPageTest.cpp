/*
 * Opens and closes the quit dialog by key and by button and checks its panel, its tint and the
 * time scale in several scenes. The dialog comes with the menu scene and stays alive through later
 * loads, with QuitPage::obj pointing to it, so tests that need it load the menu before any other
 * scene. The tint has two separate states, an alpha that fades and a scale that jumps between zero
 * and full size.
 */
#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/menu/QuitPage.h"
#include "game/menu/onMousePress.h"
#include "tests/menu/MenuFixture.h"

namespace ws::test {
namespace {

const std::string kPanel = "Quitdialog/Panel";
const std::string kTint = "Quitdialog/Tint";

class QuitPageTest : public MenuFixture {
protected:
    float tintAlpha() { return get<ui::Image>(kTint).color.a; }
    Vec3 tintScale() { return find(kTint).transform().localScale(); }
};

TEST_F(QuitPageTest, StartsHiddenAndSurvivesSceneLoads) {
    load();
    EXPECT_FALSE(active(kPanel));
    EXPECT_FLOAT_EQ(tintAlpha(), 0.0f);
    EXPECT_EQ(tintScale(), Vec3(0.0f));
    load("Level5_1");
    ASSERT_TRUE(QuitPage::obj);
    // The lookup by name and the static pointer must agree, which shows that the dialog from the
    // menu is the one still in use.
    EXPECT_EQ(engine->findObject("Quitdialog"), &QuitPage::obj->object());
    key("Escape");
    EXPECT_TRUE(active(kPanel));
}

struct SceneCase {
    const char* scene;
    float whileOpen;   // time scale with the dialog open, from 0.5 before
    float afterClose;  // and after it closed
    // Seconds from closing until the tint's scale drops to zero, where 0 means it has happened by
    // the time the key press is over.
    float shrinkDelay;
};

class QuitTimeScaleTest : public QuitPageTest, public ::testing::WithParamInterface<SceneCase> {};

// Only "Loopscene1" pauses behind the dialog; "Upgradecar" resumes on closing it; other scenes are left alone.
TEST_P(QuitTimeScaleTest, TimeScaleAndTintFollowTheScene) {
    const SceneCase& c = GetParam();
    // The menu is loaded first only to bring in the dialog, as the level scenes have none of their
    // own.
    load();
    load(c.scene);
    // Half speed is neither paused nor normal, so a scale left alone can be told from one set to 0
    // or to 1.
    engine->time().setTimeScale(0.5f);
    key("Escape");
    EXPECT_TRUE(active(kPanel));
    EXPECT_FLOAT_EQ(engine->time().timeScale(), c.whileOpen);
    EXPECT_EQ(tintScale(), Vec3(2, 2, 1));
    // key() has run two frames, enough for the fade to begin even in "Loopscene1", where the time
    // scale is now 0.
    EXPECT_GT(tintAlpha(), 0.0f) << "the fade runs on real time";
    run(0.5f);
    EXPECT_NEAR(tintAlpha(), 0.6f, 1e-3f);

    key("AC Back");
    EXPECT_FALSE(active(kPanel));
    EXPECT_FLOAT_EQ(engine->time().timeScale(), c.afterClose);
    // With a delay, the tint is still full size right after the key press, so that the fade
    // remains visible for a while.
    if (c.shrinkDelay > 0.0f) {
        EXPECT_EQ(tintScale(), Vec3(2, 2, 1));
        run(c.shrinkDelay);
    }
    EXPECT_EQ(tintScale(), Vec3(0.0f));
    run(0.5f);
    EXPECT_NEAR(tintAlpha(), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, QuitTimeScaleTest,
                         ::testing::Values(SceneCase{"Loopscene1", 0.0f, 1.0f, 0.0f},
                                           SceneCase{"Upgradecar", 0.5f, 1.0f, 0.2f},
                                           SceneCase{"Menu", 0.5f, 0.5f, 0.2f},
                                           SceneCase{"Level5_1", 0.5f, 0.5f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(QuitPageTest, ReopeningQuicklyAfterACloseKeepsTheTint) {
    load();
    key("Escape");
    key("Escape");
    key("Escape");  // within the 0.2 s before the closing shrink
    // The reopening comes about 0.02 s after the close. Running 0.4 s goes past the moment when
    // the close would have shrunk the tint, so a shrink left pending would show.
    run(0.4f);
    EXPECT_TRUE(active(kPanel));
    EXPECT_EQ(tintScale(), Vec3(2, 2, 1));
}

TEST_F(QuitPageTest, YesLogsAndQuitsNoLogsAndCloses) {
    load();
    key("Escape");
    LogCapture log;
    click(kPanel + "/LB");
    EXPECT_TRUE(active(kPanel));
    click(kPanel + "/Exit_No");
    EXPECT_TRUE(log.contains("Exit_No..."));
    EXPECT_FALSE(active(kPanel));
    // Checked before the dialog is opened again, because the second half of the test does ask the
    // device to quit.
    EXPECT_FALSE(device->quitRequested());

    key("Escape");
    click(kPanel + "/Exit_Yes");
    EXPECT_TRUE(log.contains("Exit_Yes..."));
    EXPECT_TRUE(device->quitRequested());
    EXPECT_FALSE(active(kPanel));
}

TEST_F(QuitPageTest, APressWithoutADialogOnlyLogs) {
    load("Level5_1");
    // The menu was never loaded in this test, so there is no dialog for the press handler to
    // reach.
    ASSERT_FALSE(QuitPage::obj);
    Object* yes = engine->createObject("Exit_Yes");
    auto* press = yes->addComponent<onMousePress>();
    LogCapture log;
    // The handler is called directly, since this button is created bare and has no place in a
    // canvas.
    press->onPointerDown({});
    EXPECT_TRUE(log.contains("Exit_Yes..."));
    EXPECT_FALSE(device->quitRequested());
    for (const LogLine& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(QuitPageTest, EveryMenuVisitLeavesOneDialog) {
    load();
    load("Level5_1");
    // Each further visit to the menu brings the scene's own dialog while the earlier one is still
    // alive, and only one may remain.
    load();
    load();
    frame();
    EXPECT_EQ(engine->findComponents<QuitPage>().size(), 1u);
    key("Escape");
    EXPECT_TRUE(active(kPanel));
    EXPECT_EQ(engine->findObject("Quitdialog"), &QuitPage::obj->object());
}

}  // namespace
}  // namespace ws::test
