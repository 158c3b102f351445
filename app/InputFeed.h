#pragma once
#include "engine/core/EngineSystem.h"

namespace ws {

class Input;

// Turns the input gathered since the last frame (devices, scripts) into this frame's state.
class InputFeed : public EngineSystem {
public:
    explicit InputFeed(Input& input) : input_(input) {}
    void beginFrame(Engine& engine) override;

private:
    Input& input_;
};

}  // namespace ws
