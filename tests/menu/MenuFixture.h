#pragma once
// The test menu scene (content/scenes/Menu.json, a small but complete "Menu"),
// loaded into the game's own headless run (GameSetup) on a copy of that content
// with short clips: device, progress and settings in a temp folder, input, UI,
// tweens and silent sound.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/gameaudio/SoundContent.h"
#include "tests/support/GameRun.h"

namespace ws {

class Device;
class Input;
class PrefStore;
class SettingsStore;
namespace ui {
class UiSystem;
}

namespace test {

class MenuFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.01f;

    MenuFixture();
    ~MenuFixture() override;

    // Loads a scene of the test content and runs its first frame.
    void load(const std::string& scene = "Menu");
    void frame() { engine->frame(kFrame); }
    void run(float seconds);
    // Runs until `done` holds (checked after each frame) or `limit` seconds pass; the time it took.
    template <class F>
    float runUntil(F done, float limit = 5.0f) {
        float t = 0.0f;
        while (!done() && t < limit) {
            frame();
            t += kFrame;
        }
        return t;
    }

    Object& find(const std::string& path) const;
    template <class T>
    T& get(const std::string& path) const {
        T* c = find(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    float localX(const std::string& path) const;
    float localY(const std::string& path) const;
    bool active(const std::string& path) const;

    // A click on a UI element the way a player gives it; fails the test when nothing is there.
    void click(const std::string& path);
    // Calls a method by name on the component of the object that has it, as a button would.
    void call(const std::string& path, const std::string& method, const MethodArg& arg = {});
    // The real way to the character page: level button, then a level entry; waits for the slide.
    void openUpgradePage(int level = 1);
    // A key pressed in one frame and released in the next.
    void key(const std::string& name);

    SoundContent content;

private:
    TempFolder folder_;

protected:
    std::unique_ptr<Engine> engine;
    PrefStore* store = nullptr;
    SettingsStore* settings = nullptr;  // device settings, apart from progress
    Device* device = nullptr;
    Input* input = nullptr;
    ui::UiSystem* ui = nullptr;
};

}  // namespace test
}  // namespace ws
