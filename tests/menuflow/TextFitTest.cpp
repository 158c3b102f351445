// Every text of the content fits its rectangle on a 16:9 screen and on a wide
// phone's: measured with the UI font at the size the overlay draws it, including
// the texts the set-ups write ("Level 12") and each wording of a device hint.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/level/DeviceHint.h"
#include "game/state/Bindings.h"
#include "tests/menuflow/RealMenu.h"

namespace ws::test {
namespace {

constexpr float kSlack = 1.0f;  // pixels of rounding

struct Screen {
    float width, height;
};

class TextFitTest : public RealMenu {
protected:
    void SetUp() override {
        regular = Font::load(Font::defaultPath(false));
        bold = Font::load(Font::defaultPath(true));
        ASSERT_TRUE(regular && bold) << "the UI font is missing";
    }
    // Every text under `o`, active or not, against its rectangle.
    void check(Object& o, const std::string& scene, const Screen& s, int& checked) {
        if (auto* text = o.getComponent<ui::Text>()) {
            std::vector<std::string> wordings{text->text};
            // A hint's "{Boost}" as the default bindings name it.
            if (auto* hint = o.getComponent<DeviceHint>()) {
                const Bindings b;
                wordings = {hint->Touchtext, b.fill(hint->Keytext, false), b.fill(hint->Padtext, true)};
            }
            const auto frame = ui::UiLayout::frameOf(o);
            for (const std::string& w : wordings) {
                if (w.empty() || !frame) continue;
                const ui::UiRect r = frame->screenRect();
                const float px = text->fontSize * std::abs(frame->scale.y);
                const glm::vec2 size = (text->bold ? bold : regular)->measure(w, px);
                ++checked;
                EXPECT_LE(size.x, r.width() + kSlack)
                    << scene << " at " << s.width << "x" << s.height << ": \"" << w << "\" on " << o.path() << " is "
                    << size.x << " px wide in a " << r.width() << " px box";
                EXPECT_LE(size.y, r.height() + kSlack)
                    << scene << " at " << s.width << "x" << s.height << ": \"" << w << "\" on " << o.path() << " is "
                    << size.y << " px high in a " << r.height() << " px box";
            }
        }
        for (Transform* child : o.transform().children()) check(child->object(), scene, s, checked);
    }
    std::unique_ptr<Font> regular, bold;
};

TEST_F(TextFitTest, EveryTextFitsItsBoxOnBothScreens) {
    std::vector<std::string> scenes = {"Splash", "Loader", "Menu"};
    for (int level = 1; level <= 15; ++level) scenes.push_back("Level" + std::to_string(level) + "_1");
    for (const Screen& s : {Screen{1280, 720}, Screen{2340, 1080}}) {
        for (const std::string& scene : scenes) {
            start(scene);
            engine->services().get<ui::UiSystem>()->setScreenSize(Vec2(s.width, s.height));
            runFor(0.1);  // the set-ups have written their texts
            int checked = 0;
            for (Scene* sc : {&engine->activeScene(), &engine->persistentScene()}) {
                for (Object* root : sc->roots()) check(*root, scene, s, checked);
            }
            EXPECT_GT(checked, 0) << scene << " has no text";
            engine.reset();
        }
    }
}

}  // namespace
}  // namespace ws::test
