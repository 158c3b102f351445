#pragma once
// The real "Menu" scene (or the whole boot), started headless through the app's own
// set-up with a fresh progress folder, driven at the headless run's 1/60 s.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "tests/support/GameRun.h"

namespace ws {

class Engine;
class Object;

namespace test {

class RealMenu : public ::testing::Test {
protected:
    RealMenu();
    ~RealMenu() override;

    // Starts `scene` (empty: the splash, as the game starts) with the input-script lines given.
    void start(const std::string& scene = "Menu", const std::string& script = "");
    void frame();
    // A key pressed for one frame and released, then `after` frames more for what it set off.
    void key(const char* name, int after = 1);
    void runFor(double seconds);
    bool runUntil(const std::function<bool()>& done, double limit);
    double now() const;
    Object& find(const std::string& path) const;
    bool active(const std::string& path) const;

    Options options;
    std::unique_ptr<Engine> engine;
    TempFolder folder;
};

}  // namespace test
}  // namespace ws
