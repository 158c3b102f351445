#pragma once
// Scenario tests on the real "Flighttest" course: the scene is loaded headless
// through the game's own set-up, input comes from an input script as in a
// `--input-script` run, and every frame is the headless run's 1/60 s.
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

class Animator;
class AudioSource;
class Camfollow;
class Engine;
class Ingamesoundmanger;
class Object;
class RigidBody;
class UIcontrol;
class wing;

namespace test {

constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;

// The player's state after one physics step (the flight step and the world step).
struct StepSample {
    double time = 0;  // scaled game time
    Vec3 position{0.0f}, velocity{0.0f}, euler{0.0f};
    Vec3 addrot{0.0f};
    float assignspeed = 0, boostervalue = 0, meter = 0, boostertime = 0, val = 0, camdown = 0;
    float horizontal = 0, vertical = 0, boosterFill = 0;
    int flycount = 0;
    bool started = false, ground = false, stunt = false, booster = false, joystick = false, kinematic = false;
    Vec3 cameraPosition{0.0f};
    float cameraVal = 0;
};

class FlightCourse : public ::testing::Test {
protected:
    FlightCourse();
    ~FlightCourse() override;

    // Loads the course with `script` (input-script lines, times in seconds from
    // the start of the run) and runs no frame yet.
    void start(const std::string& script = "");
    // Loads the course again in the same run, as the next level start would.
    void reload();

    void frame();
    void runFor(double seconds);
    void runUntil(double unscaledTime);
    // Runs until `done` holds after a frame; false if `limit` seconds pass first.
    bool runWhileNot(const std::function<bool()>& done, double limit);
    // Runs until the launch, when the flight step starts; returns its time.
    double runToLaunch();
    double now() const;

    wing& player() const;
    RigidBody& body() const;
    Animator& animator() const;
    Camfollow& camera() const;
    UIcontrol& hud() const;
    Ingamesoundmanger& sound() const;
    AudioSource& source(int index) const;
    Object& find(const std::string& path) const;
    Vec3 playerPosition() const;
    bool logged(const std::string& line) const;

    // Every physics step since the start, and the index of the first one at or after `time`.
    const std::vector<StepSample>& steps() const { return steps_; }
    size_t stepAt(double time) const;
    // Index of the first step after `from` for which `pred` holds; steps().size() if none.
    size_t findStep(size_t from, const std::function<bool(const StepSample&)>& pred) const;

    std::unique_ptr<Engine> engine;
    LogCapture log;

private:
    class Recorder;
    void record();
    std::unique_ptr<Recorder> recorder_;
    std::vector<StepSample> steps_;
    TempFolder folder_;
};

}  // namespace test
}  // namespace ws
