// The gamepad presses the HUD's buttons, and only those that are on screen.
#include <memory>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "tests/level/LevelFixture.h"

namespace ws::test {
namespace {

// A level fixture that registers an Input with the engine's services, where the game can find it.
// The raw pointer is kept so tests can push events into the same object.
class GamepadTest : public LevelFixture {
protected:
    GamepadTest() { input = engine.services().add<Input>(std::make_shared<Input>()); }
    // One frame in which the button goes down, then one in which it comes up.
    void press(GamepadButton b) {
        // beginFrame() has to come before frames(1), so that the level's frame sees the down edge.
        // The release gets a frame of its own, which makes the next press() a new edge.
        input->push(GamepadButtonEvent{b, true});
        input->beginFrame(kFrame);
        frames(1);
        input->push(GamepadButtonEvent{b, false});
        input->beginFrame(kFrame);
        frames(1);
    }
    Input* input = nullptr;
};

// The same two buttons are pressed before and after launch(). Before it they change neither the
// time scale nor the booster; after it A starts the booster and Start pauses.
TEST_F(GamepadTest, ButtonsActOnlyOnceTheControlsShow) {
    play(3);
    press(GamepadButton::Start);
    press(GamepadButton::A);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(player().Isbooster);
    launch();
    press(GamepadButton::A);
    EXPECT_TRUE(player().Isbooster);
    press(GamepadButton::Start);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(active("/Hud/Pause"));
}

// Flycount goes 1, 0, 1 over two presses, so B undoes itself.
TEST_F(GamepadTest, BTogglesTheParachute) {
    play(3);
    launch();
    ASSERT_EQ(player().Flycount, 1);
    press(GamepadButton::B);
    EXPECT_EQ(player().Flycount, 0);
    press(GamepadButton::B);
    EXPECT_EQ(player().Flycount, 1);
}

TEST_F(GamepadTest, XCountsAStuntOnlyInsideAStuntWindow) {
    play(3);
    launch();
    press(GamepadButton::X);
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 0);
    // Opens the stunt window by hand. The next press counts and closes it, so the third press
    // finds it closed and the count stays at 1.
    engine.findObject("/Hud/Controls/Stuntset")->setActive(true);
    press(GamepadButton::X);
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
    EXPECT_FALSE(active("/Hud/Controls/Stuntset"));
    press(GamepadButton::X);
    EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
}

}  // namespace
}  // namespace ws::test
