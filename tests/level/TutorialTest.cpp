// The tutorials of levels 1 and 2: each hint comes up in turn, the game stands
// still while a hint waits for its control, and the pause button stays dead.
#include "engine/core/Object.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "game/level/Helpscript.h"
#include "game/level/UIcontrol.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"
#include "tests/level/LevelFixture.h"

namespace ws::test {
namespace {

class TutorialTest : public LevelFixture {
protected:
    Helpscript& tutorial() { return *Helpscript::obj; }
    ui::Button& button(const std::string& path) { return *engine.findObject(path)->getComponent<ui::Button>(); }
    Virtualjoystick& pad() { return *engine.findObject("/Hud/Controls/Pad")->getComponent<Virtualjoystick>(); }
    // The hints of a list that are up, as a string of 0/1.
    std::string shown(const char* list, std::initializer_list<const char*> hints) {
        std::string s;
        for (const char* h : hints) s += active(std::string("/Tutorial/") + list + "/" + h) ? '1' : '0';
        return s;
    }
    std::string level1() { return shown("L1", {"Joystick", "Booster", "Rings", "Route"}); }
    std::string level2() { return shown("L2", {"Stunttext", "Stuntbtn"}); }
    // A stunt marker around the player: the crash detector enters it at the next step.
    void passStuntMarker() {
        Object* marker = engine.createObject("Marker");
        marker->setTag("Stunts");
        marker->transform().setPosition(player().transform().position());
        auto* volume = marker->addComponent<SphereCollider>();
        volume->setTrigger(true);
        volume->setRadius(5.0f);
        frames(1);
        ASSERT_FALSE(marker->activeSelf());
        ASSERT_TRUE(active("/Hud/Controls/Stuntset"));
    }
    // Frames go on while the game is frozen: the engine's clock must not move.
    void expectFrozenFor(float seconds) {
        const double before = engine.time().time();
        runFor(seconds);
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_EQ(engine.time().time(), before);
    }
};

TEST_F(TutorialTest, LevelOneTeachesJoystickBoosterRingsAndRoute) {
    play(1);
    ASSERT_EQ(tutorial().Levelnumber, 1);
    EXPECT_TRUE(active("/Tutorial/L1"));
    EXPECT_EQ(level1(), "0000");
    EXPECT_FALSE(pad().enabled());
    EXPECT_FALSE(button("/Hud/Controls/Boostbtn").interactable());
    EXPECT_FALSE(button("/Hud/Buttons/Pausebtn").enabled());

    runFor(7.0f);
    ASSERT_TRUE(active("/Hud/Controls"));
    ASSERT_TRUE(click("/Hud/Controls/Pad"));  // the pad ignores touches before its hint
    EXPECT_EQ(tutorial().Helpcount, 0);
    runFor(0.8f);
    EXPECT_EQ(level1(), "0000");
    runFor(0.2f);  // 8 s: the joystick hint, game frozen
    EXPECT_EQ(level1(), "1000");
    EXPECT_TRUE(pad().enabled());
    expectFrozenFor(5.0f);
    EXPECT_EQ(tutorial().Helpcount, 0);

    ASSERT_TRUE(click("/Hud/Controls/Pad"));  // the first touch on the pad
    EXPECT_EQ(tutorial().Helpcount, 1);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(level1(), "0000");
    ASSERT_TRUE(click("/Hud/Controls/Pad"));
    EXPECT_EQ(tutorial().Helpcount, 1);  // fires once

    ASSERT_TRUE(click("/Hud/Controls/Boostbtn"));  // still locked
    EXPECT_FALSE(player().Isbooster);
    EXPECT_EQ(tutorial().Helpcount, 1);
    runFor(3.8f);
    EXPECT_EQ(level1(), "0000");
    runFor(0.2f);  // 4 s after the touch: the booster hint, game frozen
    EXPECT_EQ(level1(), "0100");
    EXPECT_TRUE(button("/Hud/Controls/Boostbtn").interactable());
    expectFrozenFor(2.0f);

    ASSERT_TRUE(click("/Hud/Controls/Boostbtn"));  // fires and unfreezes in the same press
    EXPECT_EQ(tutorial().Helpcount, 2);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(level1(), "0000");
    runFor(1.9f);
    EXPECT_EQ(level1(), "0000");
    runFor(0.2f);  // the rings hint for 2 s
    EXPECT_EQ(level1(), "0010");
    runFor(2.0f);
    EXPECT_EQ(level1(), "0000");
    runFor(1.0f);  // the route hint 3 s after the rings hint, for 2 s
    EXPECT_EQ(level1(), "0001");
    runFor(2.0f);
    EXPECT_EQ(level1(), "0000");
    EXPECT_EQ(tutorial().Helpcount, 2);
}

TEST_F(TutorialTest, PauseStaysDeadInATutorialLevel) {
    play(1);
    ASSERT_TRUE(click("/Hud/Buttons/Pausebtn"));
    EXPECT_FALSE(active("/Hud/Pause"));
    hud().Pausenow();  // the windowed app on losing focus
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(active("/Hud/Pause"));
}

TEST_F(TutorialTest, LevelTwoShowsTheStuntTextThenFreezesAtTheFirstMarker) {
    play(2);
    ASSERT_EQ(tutorial().Levelnumber, 2);
    EXPECT_TRUE(log->contains("Exists... 222"));
    EXPECT_TRUE(active("/Tutorial/L2"));
    EXPECT_FALSE(button("/Hud/Controls/Stuntset/Stuntbtn").interactable());
    EXPECT_FALSE(button("/Hud/Buttons/Pausebtn").enabled());
    runFor(6.9f);
    EXPECT_EQ(level2(), "00");
    runFor(0.2f);
    EXPECT_EQ(level2(), "10");
    runFor(4.0f);
    EXPECT_EQ(level2(), "00");

    launch();
    passStuntMarker();
    EXPECT_EQ(tutorial().Helpcount, 1);
    EXPECT_EQ(level2(), "01");
    EXPECT_TRUE(button("/Hud/Controls/Stuntset/Stuntbtn").interactable());
    expectFrozenFor(3.0f);

    ASSERT_TRUE(click("/Hud/Controls/Stuntset/Stuntbtn"));
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
    EXPECT_EQ(tutorial().Helpcount, 2);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(level2(), "00");
}

TEST_F(TutorialTest, AMarkerBeforeTheStuntTextFreezesAndTheTextWaitsForUnfrozenTime) {
    play(2);
    launch();  // the stunt text is not up yet
    passStuntMarker();
    expectFrozenFor(10.0f);
    EXPECT_EQ(level2(), "01");
    ASSERT_TRUE(click("/Hud/Controls/Stuntset/Stuntbtn"));
    runFor(0.5f);
    EXPECT_EQ(level2(), "00");
    runFor(0.4f);  // 7 s of running game time since the start
    EXPECT_EQ(level2(), "10");
    runFor(4.0f);
    EXPECT_EQ(level2(), "00");
}

TEST_F(TutorialTest, NoTutorialHooksOutsideTheTutorialLevels) {
    play(3);
    EXPECT_FALSE(Helpscript::obj);
    launch();
    ASSERT_TRUE(click("/Hud/Controls/Pad"));
    ASSERT_TRUE(click("/Hud/Buttons/Pausebtn"));
    EXPECT_EQ(timeScale(), 0.0f);
}

}  // namespace
}  // namespace ws::test
