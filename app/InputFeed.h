#pragma once
#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"

namespace ws {

class Input;

// Turns the input gathered since the last frame (devices, scripts) into this
// frame's state, and hands pointer presses, drags and releases and touches to the UI.
// After each physics step it marks the key presses taken by that step.
class InputFeed : public EngineSystem {
public:
    explicit InputFeed(Input& input) : input_(input) {}
    void beginFrame(Engine& engine) override;
    void physicsStep(Engine& engine, float dt) override;

private:
    Input& input_;
    glm::vec2 lastPointer_{-1.0f};
};

}  // namespace ws
