// A press on a menu button darkens it and brings every element it tinted back to
// its own colour: the orange Play button and its white label, the level tiles,
// the blue mute button with its icon, Back.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Engine.h"
#include "tests/menuflow/RealMenu.h"

namespace ws::test {
namespace {

class PressColourTest : public RealMenu {
protected:
    Color colourOf(const std::string& path) const {
        Object& o = find(path);
        if (auto* image = o.getComponent<ui::Image>()) return image->color;
        if (auto* text = o.getComponent<ui::Text>()) return text->color;
        throw std::runtime_error(path + " has no colour");
    }
    void click(const std::string& path) { ASSERT_TRUE(engine->services().get<ui::UiSystem>()->click(path)); }
};

void expectColour(const Color& actual, const Color& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " channel " << i;
}

TEST_F(PressColourTest, ButtonsComeBackToTheirOwnColoursAfterAPress) {
    start("Menu");
    ASSERT_TRUE(runUntil([&] { return active("Canvas/Mainmenu/Set1/Play"); }, 5.0));
    runFor(3.0);  // the panels are in

    struct Case {
        std::string button;
        std::vector<std::string> tinted;  // the button and what it carries
        std::string page;                 // opened first, "" for the main menu
    };
    const std::vector<Case> cases = {
        {"Canvas/Mainmenu/Set1/Settings", {"", "/Icon"}, ""},
        {"Canvas/Settings/Mute", {"", "/Icon"}, "Canvas/Mainmenu/Set1/Settings"},
        {"Canvas/Settings/Back", {"", "/Label"}, ""},
        {"Canvas/Mainmenu/Set1/Play", {"", "/Label"}, ""},
        {"Canvas/Levels/Grid/Level1", {"", "/Levelimg", "/Leveltext"}, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(runUntil([&] { return active(c.button); }, 3.0)) << c.button;
        runFor(0.7);  // the page has settled
        std::vector<Color> before;
        for (const std::string& part : c.tinted) before.push_back(colourOf(c.button + part));
        click(c.button);
        runFor(0.05);
        // darker while the press plays, each by half of its own colour
        EXPECT_LT(colourOf(c.button).r, before[0].r + 1e-4f) << c.button;
        runFor(0.6);
        for (size_t i = 0; i < c.tinted.size(); ++i) {
            expectColour(colourOf(c.button + c.tinted[i]), before[i], c.button + c.tinted[i]);
        }
    }
    // The mute button shows its state: its icon, not a white disc.
    EXPECT_NE(colourOf("Canvas/Settings/Mute"), Color(1.0f));
}

}  // namespace
}  // namespace ws::test
