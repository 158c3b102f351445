// The settings page's controls on the real menu: a key cell waits for the next key
// (Space and Return included, which also press buttons), a swap and a refusal are
// spelled out, Escape cancels without leaving the page, and the steering buttons
// store what they show.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/KeyNavigator.h"
#include "game/menu/QuitPage.h"
#include "game/state/Controls.h"
#include "tests/menuflow/RealMenu.h"

namespace ws::test {
namespace {

class ControlsPageTest : public RealMenu {
protected:
    // The page's waits need a frame more than the menu's own keys.
    void key(const char* name) { RealMenu::key(name, 2); }
    void click(const std::string& path) {
        ASSERT_TRUE(engine->services().get<ui::UiSystem>()->click(path)) << path;
        frame();
    }
    std::string text(const std::string& path) const { return find(path).getComponent<ui::Text>()->text; }
    std::string stored(const char* key) const { return engine->services().get<SettingsStore>()->get(key); }
    std::string focus() const {
        Object* f = QuitPage::obj->object().getComponent<KeyNavigator>()->focused();
        return f ? f->path() : "";
    }
    bool waiting() const { return active("Canvas/Settings/Listen"); }
    void openSettings() {
        start("Menu");
        ASSERT_TRUE(runUntil([&] { return active("Canvas/Mainmenu/Set1/Settings"); }, 6.0));
        runFor(3.0);
        click("Canvas/Mainmenu/Set1/Settings");
        ASSERT_TRUE(runUntil([&] { return active("Canvas/Settings/Back"); }, 4.0));
        runFor(0.8);
    }
};

TEST_F(ControlsPageTest, AKeyCellTakesTheNextKeySwapsAHeldOneAndRefusesASteeringKey) {
    openSettings();
    const std::string card = "Canvas/Settings/Controlscard/";
    EXPECT_EQ(text(card + "Boost/Key/Label"), "B");

    // By keyboard alone: Tab to the cell, Return starts the wait (and is not taken as the new key).
    for (int i = 0; i < 60 && focus() != card + "Boost/Key"; ++i) key("Tab");
    ASSERT_EQ(focus(), card + "Boost/Key");
    key("Return");
    ASSERT_TRUE(waiting());
    key("Space");  // Parachute's: the two swap
    EXPECT_FALSE(waiting()) << "the press that bound Space must not start another wait";
    EXPECT_EQ(text(card + "Boost/Key/Label"), "Space");
    EXPECT_EQ(text(card + "Parachute/Key/Label"), "B");
    EXPECT_EQ(text(card + "Message"), "BOOST IS ON SPACE\nPARACHUTE HAD IT AND MOVES TO B");
    EXPECT_EQ(stored("key_boost"), "Space");
    EXPECT_EQ(stored("key_parachute"), "B");

    click(card + "View/Key");
    key("Left");
    EXPECT_FALSE(waiting());
    EXPECT_EQ(text(card + "Message"), "LEFT STEERS: VIEW STAYS ON C");
    EXPECT_EQ(Controls::bindingsOf(*engine).key(Action::View), "C");

    // Escape cancels the wait, and only that: the page stays, no quit dialog.
    click(card + "Stunt/Pad");
    ASSERT_TRUE(waiting());
    key("Escape");
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(active("Canvas/Settings/Back"));
    EXPECT_FALSE(QuitPage::obj->Quit_Page->activeSelf());
    EXPECT_EQ(text(card + "Message"), "STUNT STAYS ON PAD X");

    // A gamepad cell waits for a button.
    click(card + "Stunt/Pad");
    Input& in = *engine->services().get<Input>();
    in.push(GamepadButtonEvent{GamepadButton::A, true});
    frame();
    in.push(GamepadButtonEvent{GamepadButton::A, false});
    frame();
    EXPECT_FALSE(waiting());
    EXPECT_EQ(text(card + "Stunt/Pad/Label"), "A");
    EXPECT_EQ(text(card + "Boost/Pad/Label"), "X");
    EXPECT_EQ(stored("pad_stunt"), "A");
}

TEST_F(ControlsPageTest, SteeringButtonsStepThroughTheirValuesAndStoreThem) {
    openSettings();
    const std::string steer = "Canvas/Settings/Steering/";
    EXPECT_EQ(text(steer + "Invert/Label"), "INVERT DIVE: OFF");
    click(steer + "Invert");
    EXPECT_EQ(text(steer + "Invert/Label"), "INVERT DIVE: ON");
    EXPECT_EQ(stored("steer_invert_dive"), "on");
    click(steer + "Sensitivity");
    EXPECT_EQ(text(steer + "Sensitivity/Label"), "SENSITIVITY: 1.25");
    click(steer + "Deadzone");
    click(steer + "Deadzone");
    EXPECT_EQ(text(steer + "Deadzone/Label"), "DEAD ZONE: 10%");
    click(steer + "Stickmode");
    EXPECT_EQ(text(steer + "Stickmode/Label"), "STICK: FLOATING");
    for (int i = 0; i < 4; ++i) click(steer + "Curve");  // round to the start
    EXPECT_EQ(text(steer + "Curve/Label"), "CURVE: LINEAR");
    const ControlSettings s = Controls::steeringOf(*engine);
    EXPECT_TRUE(s.invertDive && s.floating);
    EXPECT_FLOAT_EQ(s.sensitivity, 1.25f);
    EXPECT_FLOAT_EQ(s.deadZone, 0.1f);
    EXPECT_FLOAT_EQ(s.curve, 1.0f);
}

}  // namespace
}  // namespace ws::test
