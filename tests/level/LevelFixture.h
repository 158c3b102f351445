#pragma once
// The level scenes of tests/level/content (written by content/gen.py): the HUD
// with its panels and result screens, a sound manager, the follow camera with a
// short intro, the player spawner and, in Level1_1 and Level2_1, the tutorial.
// Levels 1 to 3 have table entries: rings 1, 1, 2; stunts 0, 1, 1; time 240,
// 180, 120 s; score 100, 200, 500. The run is the game's own (GameSetup) on that
// content, headless; the ad facade and a recording device live for the whole test,
// and the progress store is a real file in a temp folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/GameRun.h"

namespace ws {

class Camfollow;
class Helpscript;
class Levelcomplete;
class PrefStore;
class UIcontrol;
class wing;
namespace ui {
class Text;
class UiSystem;
}  // namespace ui

namespace test {

constexpr float kFrame = 0.02f;

// Remembers the links the game asked to open.
class RecordingDevice : public Device {
public:
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture();
    ~LevelFixture() override;

    // Loads "Level<level>_1" as the level chosen in the menu and runs its first frame.
    void play(int level);
    // Lets the intro, the jump and the camera settle run until the controls show.
    void launch();
    // Runs whole frames of kFrame for `seconds` of real time.
    void runFor(float seconds);
    void frames(int n, float seconds = kFrame);
    // A full press of the UI element at a scene path, through the UI's pointer routing.
    bool click(const std::string& path);

    bool active(const std::string& path) const;
    const std::string& text(const std::string& path) const;
    float timeScale() { return engine.time().timeScale(); }

    UIcontrol& hud() const;
    wing& player() const;
    Camfollow& camera() const;

private:
    TempFolder folder_;

protected:
    std::unique_ptr<LogCapture> log = std::make_unique<LogCapture>();

private:
    std::unique_ptr<Engine> game_;  // a headless run of the game on this folder's content

protected:
    Engine& engine;
    PrefStore* store = nullptr;
    RecordingDevice* device = nullptr;
    ui::UiSystem* ui = nullptr;
};

}  // namespace test
}  // namespace ws
