// The whole loop on the real content, headless as the game runs it: splash, loader,
// menu, level 1 through the menu's buttons (content/scripts/menuloop.jsonl), the
// level flown by the autopilot, and Next back to the menu with the progress kept.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "autopilot/Autopilot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws::test {
namespace {

class MenuLoop : public ::testing::Test {
protected:
    MenuLoop() : folder("menuflow") { resetClassValues(); }
    // The engine is destroyed before the static class values are reset, so its teardown still runs
    // against the values of its own run and the next test starts from fresh ones.
    ~MenuLoop() override {
        engine.reset();
        resetClassValues();
    }

    // Builds the engine on the fixture's own temp folder, so no saved progress from another run is
    // read. The autopilot is installed before the first scene loads. A failed ASSERT here leaves
    // only this helper, not the test that called it.
    void start(bool autopilot) {
        Options o = headlessRun(folder);
        o.inputScript = MENULOOP_SCRIPT;
        engine = makeGame(o);
        ASSERT_TRUE(engine);
        // kept flying past its result, so the test can press Next itself
        if (autopilot) Autopilot::install(*engine, {.quitWhenDone = false});
        ASSERT_TRUE(loadFirstScene(*engine, o));
    }
    void frame() { engine->frame(GameSetup::kHeadlessFrame); }
    double now() const { return engine->time().unscaledTime(); }
    // The limit is in game seconds, not wall time. A frame runs before the condition is asked, so
    // even a condition that already holds costs one frame.
    bool runUntil(const std::function<bool()>& done, double limit) {
        const double end = now() + limit;
        while (now() < end) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    bool inScene(const std::string& name) const { return engine->sceneName() == name; }
    Object* find(const std::string& path) const { return engine->findObject(path); }
    // An object that does not exist counts as inactive, which lets a test wait for something in a
    // scene that has yet to load.
    bool activeInScene(const std::string& path) const {
        Object* o = find(path);
        return o && o->activeInHierarchy();
    }
    PrefStore& store() const { return *engine->services().get<PrefStore>(); }

    TempFolder folder;
    std::unique_ptr<Engine> engine;
};

TEST_F(MenuLoop, ButtonsLeadFromTheSplashToLevelOneWithTheFirstSuit) {
    start(false);
    ASSERT_TRUE(runUntil([&] { return inScene("Menu"); }, 4.0)) << engine->sceneName();
    ASSERT_TRUE(runUntil([&] { return activeInScene("Canvas/Levels"); }, 8.0));
    // The condition is never true, so this simply runs 0.2 s of frames, and its false result is
    // ignored on purpose.
    runUntil([] { return false; }, 0.2);
    EXPECT_FLOAT_EQ(find("Sounds/Music")->getComponent<AudioSource>()->volume(), 0.5f);  // half volume
    EXPECT_TRUE(find("Canvas/Levels/Grid/Level1")->getComponent<ui::Button>()->interactable());
    EXPECT_FALSE(find("Canvas/Levels/Grid/Level2")->getComponent<ui::Button>()->interactable());
    ASSERT_TRUE(runUntil([&] { return activeInScene("Canvas/Upgrade"); }, 4.0));
    EXPECT_EQ(Menupage::Levelselected, 1);
    ASSERT_TRUE(runUntil([&] { return inScene("Level1_1"); }, 6.0)) << engine->sceneName();
    EXPECT_EQ(UIcontrol::Playernumber, 1);
}

TEST_F(MenuLoop, CompletedLevelOneComesBackToTheSuitPageWithLevelTwo) {
    start(true);
    ASSERT_TRUE(runUntil([&] { return inScene("Level1_1"); }, 16.0)) << engine->sceneName();
    ASSERT_TRUE(runUntil([&] { return activeInScene("Canvas/Levelcompleteset/Box/Nextbtn"); }, 240.0))
        << "the autopilot did not finish level 1";
    // Read before Next is pressed, so that the balance shown on the suit page can be compared with
    // what the level had stored.
    const int cash = store().getInt("Totalcashavailable");
    EXPECT_GT(cash, 1000);
    EXPECT_EQ(store().getInt("Totallevelsunlocked"), 2);

    find("Canvas/Levelcompleteset/Box/Nextbtn")->getComponent<ui::Button>()->click();
    ASSERT_TRUE(runUntil([&] { return inScene("Menu"); }, 10.0)) << engine->sceneName();
    // Taken on the frame the Menu scene is first seen, so the difference below measures only the
    // page's delay: between 0.4 and 0.6 s, with the 2 s limit there just to stop a hang.
    const double back = now();
    ASSERT_TRUE(runUntil([&] { return activeInScene("Canvas/Upgrade"); }, 2.0));
    EXPECT_NEAR(now() - back, 0.5, 0.1);
    EXPECT_EQ(Menupage::Levelselected, 2);
    EXPECT_EQ(find("Canvas/Upgrade/Cashbar/Balance")->getComponent<ui::Text>()->text, std::to_string(cash));
    EXPECT_EQ(store().getString("Totalupgradeunlocked"), "10000");
}

}  // namespace
}  // namespace ws::test
