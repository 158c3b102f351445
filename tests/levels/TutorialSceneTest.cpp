// The tutorials of levels 1 and 2 on their scenes: each hint comes up in turn
// and the game stands frozen while a hint waits for the control it teaches.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/Helpscript.h"
#include "game/level/UIcontrol.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/Checkcrash.h"
#include "game/player/wing.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

constexpr const char* kL1 = "Canvas/Tutorial/Level1set/";
constexpr const char* kL2 = "Canvas/Tutorial/Level2set/";

class TutorialSceneTest : public LevelScene {
protected:
    Helpscript& help() const { return *Helpscript::obj; }
    bool hint(const std::string& set, const char* name) const { return active(set + name); }
    ui::Button& button(const std::string& path) const { return *find(path).getComponent<ui::Button>(); }
    std::string hintText(const std::string& set, const char* name) const {
        return find(set + name + "/Text").getComponent<ui::Text>()->text;
    }
    Input& input() const { return *engine->services().get<Input>(); }
};

// A desktop player answers the hints with the keyboard or a gamepad, and each hint
// names the control of the device used last.
TEST_F(TutorialSceneTest, LevelOneHintsTakeTheKeyboardOrGamepadAndNameTheirControls) {
    struct Device {
        const char* name;
        InputEvent steer, unsteer, boost, unboost;
        const char* steerText;
        const char* boostText;
    };
    const Device devices[] = {
        {"keyboard", KeyEvent{"Right", true}, KeyEvent{"Right", false}, KeyEvent{"B", true}, KeyEvent{"B", false},
         "Press \u2190 or \u2192 to steer", "Press B to boost"},
        {"gamepad", GamepadStickEvent{{0.8f, 0.0f}}, GamepadStickEvent{{0.0f, 0.0f}},
         GamepadButtonEvent{GamepadButton::A, true}, GamepadButtonEvent{GamepadButton::A, false},
         "Push the left stick to steer", "Press A to boost"},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        start(1);
        if (std::string(d.name) == "gamepad") {
            input().push(GamepadButtonEvent{GamepadButton::Back, true});  // the pad was used last
            input().push(GamepadButtonEvent{GamepadButton::Back, false});
        }
        // Before its hint the taught control is locked for keys as for taps.
        input().push(d.steer);
        runFor(1.0);
        EXPECT_EQ(find("Canvas/Controls/Joystick").getComponent<Virtualjoystick>()->Horizontal(), 0.0f);
        input().push(d.unsteer);

        ASSERT_TRUE(runWhileNot([&] { return hint(kL1, "Joystickhint"); }, 9.0));
        EXPECT_EQ(hintText(kL1, "Joystickhint"), d.steerText);
        EXPECT_EQ(timeScale(), 0.0f);
        input().push(d.steer);
        frame();
        frame();
        input().push(d.unsteer);
        EXPECT_EQ(help().Helpcount, 1);
        EXPECT_EQ(timeScale(), 1.0f);

        ASSERT_TRUE(runWhileNot([&] { return hint(kL1, "Boosthint"); }, 5.0));
        EXPECT_EQ(hintText(kL1, "Boosthint"), d.boostText);
        EXPECT_EQ(timeScale(), 0.0f);
        input().push(d.boost);
        frame();
        input().push(d.unboost);
        frame();
        EXPECT_EQ(help().Helpcount, 2);
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_TRUE(player().Isbooster);
        engine.reset();
    }
}

// The joystick sits bottom left: its centre at (280, 260) of the 1920x1080
// layout, which the 1280x720 headless screen scales by 2/3 (y counted from the bottom).
const char* kLevel1Script =
    "{\"t\": 9.0, \"pointer\": \"press\", \"x\": 187, \"y\": 173}\n"
    "{\"t\": 9.1, \"pointer\": \"drag\", \"x\": 230, \"y\": 173}\n"
    "{\"t\": 9.3, \"pointer\": \"release\"}\n";

TEST_F(TutorialSceneTest, LevelOneTeachesJoystickBoosterRingsRoute) {
    start(1, kLevel1Script);
    ASSERT_TRUE(Helpscript::obj);
    EXPECT_FALSE(find("Canvas/Controls/Joystick").getComponent<Virtualjoystick>()->enabled());
    EXPECT_FALSE(button("Canvas/Controls/Boosterbtn").interactable());
    EXPECT_FALSE(button("Canvas/Topbar/Pausebtn").enabled());
    hud().Pausenow();  // the pause button is dead in a tutorial
    EXPECT_FALSE(active("Canvas/Pauseset"));

    // 8 s: the joystick hint, the game frozen until the first drag.
    ASSERT_TRUE(runWhileNot([&] { return hint(kL1, "Joystickhint"); }, 9.0));
    EXPECT_NEAR(now(), 8.0, 0.05);
    EXPECT_EQ(timeScale(), 0.0f);
    const float held = hud().targetseconds;
    runFor(0.8);
    EXPECT_FLOAT_EQ(hud().targetseconds, held);
    EXPECT_TRUE(hint(kL1, "Joystickhint"));

    // The drag at 9 s lets the game run; 4 s later the booster hint freezes it again.
    ASSERT_TRUE(runWhileNot([&] { return help().Helpcount == 1; }, 1.5));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(hint(kL1, "Joystickhint"));
    ASSERT_TRUE(runWhileNot([&] { return hint(kL1, "Boosthint"); }, 4.5));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(button("Canvas/Controls/Boosterbtn").interactable());

    button("Canvas/Controls/Boosterbtn").click();
    // The booster press fires the booster and unfreezes; rings then route hints follow.
    ASSERT_TRUE(runWhileNot([&] { return help().Helpcount == 2; }, 3.0));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(player().Isbooster);
    ASSERT_TRUE(runWhileNot([&] { return hint(kL1, "Checkpointhint"); }, 2.5));
    ASSERT_TRUE(runWhileNot([&] { return hint(kL1, "Routehint"); }, 3.5));
    EXPECT_FALSE(hint(kL1, "Checkpointhint"));
    runFor(2.1);
    EXPECT_FALSE(hint(kL1, "Routehint"));
}

TEST_F(TutorialSceneTest, LevelTwoShowsStuntTextThenFreezesAtTheFirstMarker) {
    start(2);
    ASSERT_TRUE(Helpscript::obj);
    EXPECT_EQ(help().Levelnumber, 2);
    EXPECT_FALSE(button("Canvas/Controls/Stuntset/Stuntbtn").interactable());
    ASSERT_TRUE(runWhileNot([&] { return hint(kL2, "Stunttext"); }, 8.0));
    EXPECT_NEAR(now(), 7.0, 0.05);
    ASSERT_TRUE(runWhileNot([&] { return !hint(kL2, "Stunttext"); }, 4.5));
    EXPECT_NEAR(now(), 11.0, 0.05);

    // The first stunt marker, as the course trigger reports it.
    const auto& d = player().Checkcrashobjs;
    ASSERT_TRUE(!d.empty() && d.front() && d.front()->getComponent<Checkcrash>()) << "the player has no crash detectors";
    player().transform().setPosition(find("Course/Stuntmarker1").transform().position() - Vec3(0, 0, 4));
    ASSERT_TRUE(runWhileNot([&] { return help().Helpcount == 1; }, 1.0));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(hint(kL2, "Stunthint"));
    EXPECT_TRUE(button("Canvas/Controls/Stuntset/Stuntbtn").interactable());
    button("Canvas/Controls/Stuntset/Stuntbtn").click();
    EXPECT_EQ(help().Helpcount, 2);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(hint(kL2, "Stunthint"));
}

TEST_F(TutorialSceneTest, LevelTwoStuntHintTakesTheStuntKey) {
    start(2);
    const auto& d = player().Checkcrashobjs;
    if (d.empty() || !d.front() || !d.front()->getComponent<Checkcrash>()) GTEST_SKIP() << "the player has no crash detectors";
    ASSERT_TRUE(runWhileNot([&] { return active("Canvas/Controls"); }, 10.0));
    player().transform().setPosition(find("Course/Stuntmarker1").transform().position() - Vec3(0, 0, 4));
    ASSERT_TRUE(runWhileNot([&] { return help().Helpcount == 1; }, 1.0));
    EXPECT_EQ(hintText(kL2, "Stunthint"), "Press E for a stunt now!");
    input().push(KeyEvent{"E", true});
    frame();
    input().push(KeyEvent{"E", false});
    frame();
    EXPECT_EQ(help().Helpcount, 2);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
}

}  // namespace
}  // namespace ws::test
