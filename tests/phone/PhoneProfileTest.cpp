// `wingsuit --phone`: a GLES 3.0 window at 2340x1080 on the offscreen driver, the
// mouse arriving as a finger and keys not at all, and level 1 (its tutorial
// included) played to the finish with fingers only.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/GameSetup.h"
#include "app/PlatformInput.h"
#include "app/WindowedRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/level/Helpscript.h"
#include "game/level/UIcontrol.h"
#include "game/player/Virtualjoystick.h"
#include "tests/support/ClassValues.h"

namespace ws::test {
namespace {

// Gives a test its own randomly named folder, so runs side by side do not share progress, and
// captures the log for the checks on what the autopilot did.
class PhoneProfile : public ::testing::Test {
protected:
    PhoneProfile() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("ws-phone-" + std::to_string(rd()));
        resetClassValues();
    }
    // The engine goes first, so the data folder is not deleted under a running game.
    ~PhoneProfile() override {
        engine.reset();
        std::filesystem::remove_all(dir_);
    }
    Options phone() const {
        Options o;
        o.phone = true;
        o.level = 1;
        o.dataDir = (dir_ / "data").string();
        return o;
    }

    std::unique_ptr<Engine> engine;
    LogCapture log;

private:
    std::filesystem::path dir_;
};

TEST_F(PhoneProfile, OpensAGles3WindowOfThePhonesSizeAndTurnsTheMouseIntoAFinger) {
    // The window is made from the same options as the engine below, so both sides see the phone
    // profile.
    auto platform = Platform::create(WindowedRun::windowConfig(phone()));
    ASSERT_TRUE(platform);
    EXPECT_TRUE(platform->window().isGles());
    EXPECT_NE(platform->window().glVersion().find("OpenGL ES 3"), std::string::npos) << platform->window().glVersion();
    EXPECT_EQ(platform->window().drawableSize(), glm::ivec2(2340, 1080));

    std::string error;
    engine = GameSetup::makeEngine(phone(), error);
    ASSERT_TRUE(engine) << error;
    Input& input = *engine->services().get<Input>();
    PlatformInput feed(input);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    // The last two values are the position: x 400, and y 80 counted down from the top of the
    // window.
    press.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 400, 80};
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_B;
    key.key.keysym.sym = SDLK_b;
    key.key.state = SDL_PRESSED;
    // The events go through SDL's own queue, so they take the path of real input: pumpEvents
    // translates them, PlatformInput filters and converts them, and Input receives the result.
    SDL_PushEvent(&press);
    SDL_PushEvent(&key);
    for (const PlatformEvent& e : platform->pumpEvents()) feed.feed(e);
    // The fed events become readable state once a frame begins, so the checks come after this
    // call.
    input.beginFrame(GameSetup::kHeadlessFrame);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].id, Input::kMouseFinger);
    // Window rows run from 0 at the top to 1079 at the bottom, so row 80 is 1080 - 1 - 80 = 999
    // when counted upwards.
    EXPECT_EQ(input.touches()[0].position, glm::vec2(400, 1080 - 1 - 80)) << "drawable pixels, y up";
    EXPECT_FALSE(input.pointerHeld(PointerButton::Primary));
    EXPECT_FALSE(input.keyHeld("B")) << "the phone has no keyboard";
    // The engine is a fixture member and would outlive the local platform, so it is dropped here
    // while the window still exists.
    engine.reset();
}

TEST_F(PhoneProfile, LevelOnePlaysToItsFinishWithFingersOnly) {
    Options o = phone();
    o.headless = true;
    o.autopilot = true;
    std::string error;
    engine = GameSetup::makeEngine(o, error);
    ASSERT_TRUE(engine) << error;
    ASSERT_TRUE(GameSetup::loadFirstScene(*engine, o));
    float steered = 0;
    int keysSeen = 0;
    const Input& input = *engine->services().get<Input>();
    // The run normally ends when the autopilot asks to quit; 120 s of game time is the guard
    // against a level that never finishes.
    while (!engine->quitRequested() && engine->time().unscaledTime() < 120) {
        engine->frame(GameSetup::kHeadlessFrame);
        // Looked up anew after each frame, since the stick need not exist in whatever scene is
        // current. The largest deflection is kept, because the stick may be back at rest by the
        // end.
        if (const Object* pad = engine->findObject("Canvas/Controls/Joystick")) {
            if (const auto* stick = pad->getComponent<Virtualjoystick>()) {
                steered = std::max(steered, std::abs(stick->inputvector.x) + std::abs(stick->inputvector.z));
            }
        }
        if (input.anyKeyDown()) ++keysSeen;
    }
    EXPECT_TRUE(engine->quitRequested()) << "the run should end after the result screen";
    // The static pointer is asserted before the next line follows it, so a missing level UI fails
    // the test instead of crashing it.
    ASSERT_TRUE(UIcontrol::obj);
    EXPECT_TRUE(UIcontrol::obj->Levelcompleteset->activeSelf()) << "level 1 should be complete";
    EXPECT_EQ(UIcontrol::Collectedcirclecount, 3);
    // The tutorial's joystick and booster hints were answered by taps.
    EXPECT_TRUE(log.contains("Autopilot: answering the tutorial with the joystick"));
    EXPECT_TRUE(log.contains("Autopilot: answering the tutorial with the booster button"));
    ASSERT_TRUE(Helpscript::obj);
    EXPECT_GE(Helpscript::obj->Helpcount, 2);
    EXPECT_GT(steered, 0.1f) << "the finger on the on-screen stick steered";
    EXPECT_EQ(keysSeen, 0);
}

}  // namespace
}  // namespace ws::test
