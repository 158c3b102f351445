#pragma once
// A tiny level built in code on the game's own set-up (input, physics, UI,
// tweens, silent audio): the HUD with its stunt button, booster button, pad and
// result panels, a sound manager and a follow camera that only hold their
// flags, the player from content/prefabs/Player.json, and course volumes placed
// by each test. The launch is the test's: `launchAt` releases the player at a
// game time, as the end of the jump animation does.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "tests/support/GameRun.h"

namespace ws {

class Autopilot;
class Engine;
class EngineSystem;
class Helpscript;
class Object;
class UIcontrol;
class wing;
namespace ui {
class Button;
}

namespace test {

// Height of the stick-at-rest glide `run` metres (horizontally) ahead of a spawn
// at 1000: 15 degrees down at 50 m/s, and gravity's pull within each step.
inline float glide(float run) { return 1000.0f - run * 0.272011f; }

// The player's state after each physics step.
struct Sample {
    double time = 0;
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float val = 0;
    bool started = false;
};

class TinyCourse : public ::testing::Test {
protected:
    TinyCourse();
    ~TinyCourse() override;

    // Builds the level: targets and time limit for level 1, the player at `spawn` facing `heading`.
    void build(int rings, int stunts, int seconds, const Vec3& spawn = Vec3(0, 1000, 0), float heading = 0);
    // A trigger box with this tag (rings 17.6 x 17.6 x 2.2 like the course's, stunt markers 7 across).
    Object* volume(const std::string& name, const std::string& tag, const Vec3& position, const Vec3& size);
    Object* ring(const std::string& name, const Vec3& position);
    Object* marker(const std::string& name, const Vec3& position);
    Object* finish(const Vec3& position);
    // A solid box that crashes the player.
    Object* rock(const std::string& name, const Vec3& position, const Vec3& size);
    // The tutorial of level 1 or 2 wired to the HUD's pad and buttons.
    Helpscript* tutorial(int levelnumber);

    Autopilot& installAutopilot(bool record = false);
    // Pushes each (frame, event) after that frame, as the autopilot sent them.
    void replay(const std::vector<std::pair<long long, std::function<void()>>>& actions);
    void launchAt(double gameTime) { launchAt_ = gameTime; }

    void frame();
    // Frames until `done` holds after one; false when `seconds` of unscaled time pass first.
    bool runUntil(const std::function<bool()>& done, double seconds);
    bool completeShown() const;
    bool failShown() const;
    double gameTime() const;

    std::unique_ptr<Engine> engine;
    LogCapture log;
    wing* player = nullptr;
    UIcontrol* hud = nullptr;
    Object* stuntSet = nullptr;
    ui::Button* stuntButton = nullptr;
    ui::Button* boosterButton = nullptr;
    ui::Button* pauseButton = nullptr;
    Object* pad = nullptr;
    Object* completePanel = nullptr;
    Object* failPanel = nullptr;
    std::vector<Sample> samples;

private:
    class Recorder;
    class Replayer;
    void record();

    TempFolder folder_;
    double launchAt_ = 1.0;
    bool launched_ = false;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Replayer> replayer_;
};

}  // namespace test
}  // namespace ws
