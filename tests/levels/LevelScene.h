#pragma once
// Scenario tests on the real level scenes: a level is started headless as
// `--level N` starts it, and driven frame by frame at the headless run's 1/60 s.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/GameRun.h"

namespace ws {

class Engine;
class Object;
class UIcontrol;
class wing;

namespace test {

class LevelScene : public ::testing::Test {
protected:
    LevelScene();
    ~LevelScene() override;

    // `script`: input-script lines, times in unscaled seconds from the start of the run;
    // `autopilot`: the level is flown by the autopilot, as --autopilot flies it.
    void start(int level, const std::string& script = "", bool autopilot = false);
    void frame();
    void runFor(double seconds);
    // Runs until `done` holds after a frame; false if `limit` unscaled seconds pass first.
    bool runWhileNot(const std::function<bool()>& done, double limit);
    double now() const;
    float timeScale() const;

    UIcontrol& hud() const;
    wing& player() const;
    Object& find(const std::string& path) const;
    // Children of "Course" whose tag is `tag`.
    int countTagged(const std::string& tag) const;
    bool active(const std::string& path) const;

    std::unique_ptr<Engine> engine;
    LogCapture log;

private:
    TempFolder folder_;
};

}  // namespace test
}  // namespace ws
