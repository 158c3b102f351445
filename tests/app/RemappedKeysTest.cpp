// Level 3 flown with the booster, the parachute and the camera view on other keys, and
// the view and the stunt swapped on the gamepad, all read from the settings file the
// way a run finds it: the new keys work, the old ones do nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/camera/Camfollow.h"
#include "game/player/wing.h"
#include "tests/support/ClassValues.h"
#include "tests/support/GameRun.h"

namespace ws {
namespace {

class RemappedKeysTest : public ::testing::Test {
protected:
    RemappedKeysTest() {
        std::filesystem::create_directories(folder / "data");
        test::resetClassValues();
    }
    test::TempFolder folder{"remap"};
};

TEST_F(RemappedKeysTest, Level3TakesThePlayersKeysAndButtonsAndIgnoresTheOldOnes) {
    std::ofstream(folder / "data" / "settings.json")
        << R"({"key_boost": "N", "key_parachute": "K", "key_view": "V", "pad_view": "X", "pad_stunt": "Y"})";
    Options o = test::headlessRun(folder);
    o.level = 3;
    test::playScript(o, folder, R"({"t": 8.0, "key": "B", "down": true}
{"t": 8.1, "key": "B", "down": false}
{"t": 9.0, "key": "N", "down": true}
{"t": 9.1, "key": "N", "down": false}
{"t": 10.0, "key": "C", "down": true}
{"t": 10.1, "key": "C", "down": false}
{"t": 11.0, "key": "V", "down": true}
{"t": 11.1, "key": "V", "down": false}
{"t": 16.0, "key": "Space", "down": true}
{"t": 16.1, "key": "Space", "down": false}
{"t": 17.0, "key": "K", "down": true}
{"t": 17.1, "key": "K", "down": false}
)",
                     "keys.jsonl");
    auto engine = test::makeGame(o);
    ASSERT_TRUE(engine);
    ASSERT_TRUE(test::loadFirstScene(*engine, o));
    Input& input = *engine->services().get<Input>();
    int frames = 0;
    auto runTo = [&](double seconds) {
        while (frames < static_cast<int>(seconds * 60)) {
            engine->frame(GameSetup::kHeadlessFrame);
            ++frames;
        }
    };
    auto pad = [&](GamepadButton b) {
        input.push(GamepadButtonEvent{b, true});
        runTo(frames / 60.0 + 0.05);
        input.push(GamepadButtonEvent{b, false});
    };

    runTo(8.5);
    wing* player = wing::obj.get();
    auto* camera = engine->findComponent<Camfollow>();
    ASSERT_TRUE(player && camera);
    ASSERT_TRUE(player->Isstartnow);  // flying
    EXPECT_FALSE(player->Isbooster);   // B is no longer the booster
    runTo(9.5);
    EXPECT_TRUE(player->Isbooster);

    const int view = camera->Camviewvalue;
    runTo(10.5);
    EXPECT_EQ(camera->Camviewvalue, view);  // C no longer changes the view
    runTo(11.5);
    const int byKey = camera->Camviewvalue;
    EXPECT_NE(byKey, view);
    pad(GamepadButton::Y);  // the old view button now works the stunt, out of a stunt window: nothing
    runTo(12.5);
    EXPECT_EQ(camera->Camviewvalue, byKey);
    pad(GamepadButton::X);
    runTo(13.5);
    EXPECT_NE(camera->Camviewvalue, byKey);

    runTo(16.5);
    EXPECT_EQ(player->Flycount, 1);  // Space no longer opens the parachute
    runTo(17.5);
    EXPECT_EQ(player->Flycount, 0);
}

}  // namespace
}  // namespace ws
