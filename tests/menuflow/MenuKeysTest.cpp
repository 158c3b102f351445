// The menu by keyboard on the real content: arrows and Tab move a visible focus,
// Return presses, Escape goes back a page and, on the main menu, asks to quit.
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/menu/KeyNavigator.h"
#include "game/menu/QuitPage.h"
#include "tests/menuflow/RealMenu.h"

namespace ws::test {
namespace {

class MenuKeysTest : public RealMenu {
protected:
    KeyNavigator& navigator() const { return *QuitPage::obj->object().getComponent<KeyNavigator>(); }
    std::string focus() const {
        Object* f = navigator().focused();
        return f ? f->path() : "";
    }
    bool ringOn(const std::string& path) const { return active(path + "/Focusring"); }
    bool quitShown() const { return QuitPage::obj->Quit_Page->activeSelf(); }
    // Waits for a page's slide to settle.
    void settle(const std::string& path) {
        ASSERT_TRUE(runUntil([&] { return active(path); }, 4.0)) << path;
        runFor(0.8);
    }
};

TEST_F(MenuKeysTest, ArrowsTabReturnAndEscapeWorkThePages) {
    start("");
    ASSERT_TRUE(runUntil([&] { return engine->sceneName() == "Menu"; }, 4.0));
    settle("Canvas/Mainmenu/Set1/Play");
    runFor(2.0);
    EXPECT_EQ(focus(), "") << "no focus shown before a key is used";

    key("Down");  // the first key shows the focus on the main button
    EXPECT_EQ(focus(), "Canvas/Mainmenu/Set1/Play");
    EXPECT_TRUE(ringOn("Canvas/Mainmenu/Set1/Play"));
    key("Left");
    EXPECT_EQ(focus(), "Canvas/Mainmenu/Set1/Settings");
    EXPECT_FALSE(ringOn("Canvas/Mainmenu/Set1/Play"));
    EXPECT_TRUE(ringOn("Canvas/Mainmenu/Set1/Settings"));
    key("Right");
    EXPECT_EQ(focus(), "Canvas/Mainmenu/Set1/Play");
    key("Tab");
    EXPECT_NE(focus(), "Canvas/Mainmenu/Set1/Play");
    key("Left");
    key("Left");
    key("Left");
    EXPECT_EQ(focus(), "Canvas/Mainmenu/Set1/Settings");

    key("Return");
    settle("Canvas/Settings/Back");
    EXPECT_TRUE(focus().starts_with("Canvas/Settings/")) << focus();
    key("Escape");  // back to the main menu, not the quit dialog
    EXPECT_FALSE(quitShown());
    settle("Canvas/Mainmenu/Set1/Play");
    ASSERT_TRUE(runUntil([&] { return !active("Canvas/Settings"); }, 2.0));

    key("Escape");  // the main menu has no Back: Escape asks to quit
    EXPECT_TRUE(quitShown());
    key("Right");
    EXPECT_TRUE(focus().starts_with("Quitdialog/Panel/Exit_")) << focus();
    key("Escape");
    EXPECT_FALSE(quitShown());
    runFor(0.8);

    // Play, level 1, the first suit's Play: the level loads.
    key("Up");
    EXPECT_EQ(focus(), "Canvas/Mainmenu/Set1/Play");
    key("Return");
    settle("Canvas/Levels/Grid/Level1");
    EXPECT_EQ(focus(), "Canvas/Levels/Grid/Level1") << "locked tiles take no focus";
    key("Right");
    EXPECT_EQ(focus(), "Canvas/Levels/Grid/Level1");
    key("Return");
    settle("Canvas/Upgrade/Play");
    EXPECT_EQ(focus(), "Canvas/Upgrade/Play");
    key("Return");
    EXPECT_TRUE(runUntil([&] { return engine->sceneName() == "Level1_1"; }, 6.0)) << engine->sceneName();
}

TEST_F(MenuKeysTest, AReflexReturnOnTheQuitDialogKeepsTheGame) {
    start("Menu");
    settle("Canvas/Mainmenu/Set1/Play");
    runFor(2.0);
    key("Down");  // a focus on the main menu, which the dialog then covers
    ASSERT_EQ(focus(), "Canvas/Mainmenu/Set1/Play");
    key("Escape");
    ASSERT_TRUE(quitShown());
    runFor(0.8);
    key("Return");
    EXPECT_FALSE(engine->services().get<Device>()->quitRequested()) << "Return with nothing focused quit the game";
    EXPECT_FALSE(quitShown()) << focus();
    EXPECT_EQ(engine->sceneName(), "Menu");
}

TEST_F(MenuKeysTest, AMouseClickHidesTheFocus) {
    start("Menu");
    settle("Canvas/Mainmenu/Set1/Play");
    runFor(2.0);
    key("Down");
    ASSERT_TRUE(ringOn("Canvas/Mainmenu/Set1/Play"));
    Input& in = *engine->services().get<Input>();
    in.push(PointerButtonEvent{PointerButton::Primary, true, glm::vec2(5.0f, 5.0f)});
    frame();
    in.push(PointerButtonEvent{PointerButton::Primary, false, glm::vec2(5.0f, 5.0f)});
    frame();
    EXPECT_FALSE(ringOn("Canvas/Mainmenu/Set1/Play"));
}

}  // namespace
}  // namespace ws::test
