#pragma once
// A tiny level in code: the HUD with its gauges, stunt set, counters, result
// panels, controls and pad; a sound manager with its flight-sound source; a follow
// camera (switched off, so only its flags move) with its offset object and lens;
// and the player from tests/player/content/prefabs/Player.json.
// Every frame is one 0.02 s physics step unless a test asks otherwise.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace ws {

class Animator;
class AudioSource;
class Camera;
class Camfollow;
class Ingamesoundmanger;
class Input;
class RigidBody;
class UIcontrol;
class Virtualjoystick;
class wing;
namespace ui {
class Image;
}

namespace test {

constexpr float kStep = 0.02f;

class FlightFixture : public ::testing::Test {
protected:
    FlightFixture();
    ~FlightFixture() override;

    // Creates the player at this pose and runs the first frame (its set-up).
    void spawn(const Vec3& position = Vec3(0, 100, 0), float heading = 0.0f);
    // The launch: the flight step runs from the next physics step.
    void launch();
    // Steers with fixed per-step values, as during a ramp throw.
    void holdSteering(float horizontal, float vertical);

    void frames(int n, float seconds = kStep);
    // The key goes down in the next frame and up in the one after it.
    void pressKey(const std::string& key);
    void runFor(float seconds);

    bool animBool(const char* name) const;
    bool triggerSet(const std::string& name) const;
    Object* find(const std::string& path) const { return engine.findObject(path); }
    Object& wingEntry(int i) const;
    // The flight-sound source's clip; "fly0" and "fly1" are the two flight sounds.
    const std::string& flightClip() const;
    void markFlightClip();

    Engine engine;
    Input* input = nullptr;

    UIcontrol* hud = nullptr;
    ui::Image* boosterFill = nullptr;
    ui::Image* stuntFill = nullptr;
    Object* stuntSet = nullptr;
    Object* controls = nullptr;
    Object* levelComplete = nullptr;
    Object* levelFail = nullptr;
    Virtualjoystick* pad = nullptr;
    Ingamesoundmanger* sound = nullptr;
    AudioSource* flightSource = nullptr;
    Camfollow* camera = nullptr;
    Camera* lens = nullptr;

    Object* player = nullptr;
    wing* w = nullptr;
    Animator* anim = nullptr;
    RigidBody* body = nullptr;
};

}  // namespace test
}  // namespace ws
