// Every on-screen flight control has a key and a gamepad button, and they act as
// a tap on it would: only while it is on screen and nothing covers it.
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/camera/Camfollow.h"
#include "game/level/UIcontrol.h"
#include "game/menu/QuitPage.h"
#include "game/player/wing.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

using Press = std::variant<std::string, GamepadButton>;

// Drives the controls by input events alone and reads the result from the player, the camera and
// the HUD. Level 3 is used throughout because it has no tutorial to lock a control or freeze the
// game.
class ControlKeysTest : public LevelScene {
protected:
    // Down in one frame, up in the next, then a frame for what it started.
    void press(const Press& p) {
        Input& in = *engine->services().get<Input>();
        // A press holds either a key name or a gamepad button, and each kind needs its own event
        // type; the release must name the same control as the push.
        if (const auto* key = std::get_if<std::string>(&p)) {
            in.push(KeyEvent{*key, true});
            frame();
            in.push(KeyEvent{*key, false});
        } else {
            in.push(GamepadButtonEvent{std::get<GamepadButton>(p), true});
            frame();
            in.push(GamepadButtonEvent{std::get<GamepadButton>(p), false});
        }
        frame();
        frame();
    }
    void launch() { ASSERT_TRUE(runWhileNot([&] { return active("Canvas/Controls"); }, 10.0)) << "never launched"; }
    // Both parts are needed, since a stopped clock alone can have another cause, such as a
    // tutorial hint.
    bool paused() const { return timeScale() == 0.0f && active("Canvas/Pauseset"); }
};

TEST_F(ControlKeysTest, NothingActsBeforeTheControlsShow) {
    start(3);
    runFor(1.0);
    // One press for each control: boost, camera, stunt and parachute. The checks below expect the
    // starting values, with one parachute left and view 1.
    for (const Press& p : {Press{GamepadButton::A}, Press{"C"}, Press{"E"}, Press{GamepadButton::B}}) press(p);
    EXPECT_FALSE(player().Isbooster);
    EXPECT_EQ(player().Flycount, 1);
    EXPECT_EQ(player()._camfollow->Camviewvalue, 1);
}

TEST_F(ControlKeysTest, KeysAndPadButtonsWorkTheFlightControls) {
    start(3);
    launch();
    press(GamepadButton::A);
    EXPECT_TRUE(player().Isbooster) << "pad A boosts";

    struct Case {
        Press press;
        int view;
    };
    // Key and button share one toggle, so mixing them must go 2, 1, 2, 1 from the starting view 1.
    for (const Case& c : {Case{"C", 2}, Case{GamepadButton::Y, 1}, Case{GamepadButton::Y, 2}, Case{"C", 1}}) {
        press(c.press);
        EXPECT_EQ(player()._camfollow->Camviewvalue, c.view);
    }

    ASSERT_EQ(player().Flycount, 1);
    press(GamepadButton::B);
    EXPECT_EQ(player().Flycount, 0) << "pad B opens the parachute";
    press(GamepadButton::B);
    EXPECT_EQ(player().Flycount, 1) << "and closes it";
}

TEST_F(ControlKeysTest, StuntKeysCountOnlyInsideAStuntWindow) {
    start(3);
    launch();
    press("E");
    press(GamepadButton::X);
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 0);
    // Opens the stunt window by hand, without flying through a marker. The first press that counts
    // also closes it, so the X press further down finds no window and the count stays at 1.
    find("Canvas/Controls/Stuntset").setActive(true);
    press("E");
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
    EXPECT_FALSE(active("Canvas/Controls/Stuntset"));
    press(GamepadButton::X);
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
}

TEST_F(ControlKeysTest, PauseAndResumeByKeyOrPadWithTheHudUnderThePanelDead) {
    start(3);
    launch();
    struct Case {
        Press pause, resume;
    };
    // B closes the panel here, although in flight it works the parachute. Each round must end
    // unpaused and in view 1, or the next would start from the wrong state.
    for (const Case& c : {Case{"P", "P"}, Case{GamepadButton::Start, GamepadButton::B}, Case{"P", "Escape"}}) {
        press(c.pause);
        ASSERT_TRUE(paused());
        // The panel covers the flight controls: their keys do nothing.
        press("C");
        EXPECT_EQ(player()._camfollow->Camviewvalue, 1);
        press(c.resume);
        EXPECT_FALSE(paused());
        ASSERT_TRUE(QuitPage::obj);
        EXPECT_FALSE(QuitPage::obj->Quit_Page->activeSelf()) << "Escape on the pause panel resumes, no quit dialog";
    }
}

}  // namespace
}  // namespace ws::test
