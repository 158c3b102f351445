// Level 1 played from the splash through the menu to its completion with the
// keyboard alone: content/scripts/level1keys.jsonl holds key events only, and
// replayed as `--input-script` it completes the level and goes back to the menu.
#include <variant>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PrefStore.h"
#include "game/level/UIcontrol.h"
#include "tests/menuflow/RealMenu.h"

namespace ws::test {
namespace {

constexpr const char* kRegenerate =
    "; if a change to the game made the script miss, write it again with "
    "build/tools/keyscript/keyscript content/scripts/level1keys.jsonl";

class KeyboardPlayTest : public RealMenu {};

TEST_F(KeyboardPlayTest, TheScriptHasKeyEventsOnly) {
    const InputScript script = InputScript::load(KEYBOARD_SCRIPT);
    ASSERT_FALSE(script.events().empty());
    for (const ScriptedEvent& e : script.events()) {
        EXPECT_TRUE(std::holds_alternative<KeyEvent>(e.event)) << "at t = " << e.time;
    }
}

TEST_F(KeyboardPlayTest, LevelOneFromTheSplashToItsCompletionByKeys) {
    options.inputScript = KEYBOARD_SCRIPT;
    start("");
    ASSERT_TRUE(runUntil([&] { return engine->sceneName() == "Level1_1"; }, 14.0))
        << "the menu keys did not reach level 1 (scene " << engine->sceneName() << ")" << kRegenerate;
    ASSERT_TRUE(runUntil([&] { return active("Canvas/Levelcompleteset/Box/Nextbtn"); }, 80.0))
        << "level 1 was not completed: rings " << UIcontrol::Collectedcirclecount << "/"
        << UIcontrol::Targetcirclecount << kRegenerate;
    EXPECT_EQ(engine->services().get<PrefStore>()->getInt("Totallevelsunlocked"), 2);
    EXPECT_TRUE(runUntil([&] { return engine->sceneName() == "Menu"; }, 5.0)) << "Return on Next went nowhere";
}

}  // namespace
}  // namespace ws::test
