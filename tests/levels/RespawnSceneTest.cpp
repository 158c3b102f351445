// A respawn at the save pose on the real level 3, reached the ways a player
// reaches it: Retry on the fail screen and Restart in the pause panel. Either
// way the HUD is back in play: no panel over the flight, the controls shown
// and taking presses, pause working.
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

class RespawnScene : public LevelScene {
protected:
    // Level 3 flown until the controls show, then through its save point.
    void reachSavePoint() {
        start(3);
        ASSERT_TRUE(runWhileNot([&] { return active("Canvas/Controls"); }, 20.0)) << "the controls never showed";
        fly(find("Course/Savepoint1").transform().position() - Vec3(0, 0, 6));
        ASSERT_TRUE(runWhileNot([] { return glm::length(UIcontrol::Savepos) > 0; }, 1.0)) << "no save pose";
    }
    void fly(const Vec3& at) {
        player().transform().setPosition(at);
        player().thisobj->setVelocity(Vec3(0, -5, 40));
    }
    void click(const std::string& path) {
        ui::UiSystem& ui = *engine->services().get<ui::UiSystem>();
        ASSERT_TRUE(active(path)) << path << " is not shown";
        ASSERT_TRUE(ui.click(path));
    }
    // What a finger at the centre of the element would press.
    Object* pressedAt(const std::string& path) {
        auto frame = ui::UiLayout::frameOf(find(path));
        if (!frame) return nullptr;
        return engine->services().get<ui::UiSystem>()->pressTarget(frame->screenRect().center());
    }
    void expectBackInPlay() {
        EXPECT_FALSE(active("Canvas/Levelfailset"));
        EXPECT_FALSE(active("Canvas/Levelcompleteset"));
        EXPECT_FALSE(active("Canvas/Pauseset"));
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_TRUE(active("Canvas/Controls"));
        // Presses reach the controls, not a panel's full-screen image.
        EXPECT_EQ(pressedAt("Canvas/Controls/Joystick"), &find("Canvas/Controls/Joystick"));
        EXPECT_EQ(pressedAt("Canvas/Controls/Boosterbtn"), &find("Canvas/Controls/Boosterbtn"));
        EXPECT_EQ(pressedAt("Canvas/Topbar/Pausebtn"), &find("Canvas/Topbar/Pausebtn"));
        // The player flies again from the save point.
        runFor(1.0);
        EXPECT_FALSE(player().Isstop);
        EXPECT_FALSE(active("Canvas/Levelfailset"));
        // And pause still works.
        click("Canvas/Topbar/Pausebtn");
        frame();
        EXPECT_TRUE(active("Canvas/Pauseset"));
        EXPECT_EQ(timeScale(), 0.0f);
    }
};

TEST_F(RespawnScene, RetryOnTheFailScreenClosesItAndReturnsTheHudToPlay) {
    reachSavePoint();
    fly(find("Obstacles/Rock1").transform().position() + Vec3(0, 2, -12));
    ASSERT_TRUE(runWhileNot([&] { return active("Canvas/Levelfailset"); }, 4.0)) << "no fail screen";
    click("Canvas/Levelfailset/Box/Retrybtn");
    frame();
    expectBackInPlay();
}

TEST_F(RespawnScene, RestartFromThePausePanelClosesItAndReturnsTheHudToPlay) {
    reachSavePoint();
    runFor(0.5);
    click("Canvas/Topbar/Pausebtn");
    frame();
    ASSERT_TRUE(active("Canvas/Pauseset"));
    click("Canvas/Pauseset/Box/Restartbtn");
    frame();
    expectBackInPlay();
}

// Paused in the two seconds between a crash and its fail screen, then restarted: the
// fail screen that was due belongs to the run that ended and never covers the new one.
TEST_F(RespawnScene, RestartBeforeTheFailScreenIsDueCancelsIt) {
    reachSavePoint();
    fly(find("Obstacles/Rock1").transform().position() + Vec3(0, 2, -12));
    ASSERT_TRUE(runWhileNot([&] { return player().Isstop; }, 2.0)) << "no crash";
    runFor(0.5);
    click("Canvas/Topbar/Pausebtn");
    frame();
    click("Canvas/Pauseset/Box/Restartbtn");
    frame();
    runFor(3.0);
    EXPECT_FALSE(active("Canvas/Levelfailset"));
    EXPECT_TRUE(active("Canvas/Controls"));
    EXPECT_FALSE(player().Isstop);
}

}  // namespace
}  // namespace ws::test
