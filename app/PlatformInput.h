#pragma once
#include <glm/vec2.hpp>

#include "engine/platform/PlatformEvent.h"

namespace ws {

class Input;

// Hands window events to the input layer (keys, pointer, fingers, gamepad, focus).
class PlatformInput {
public:
    explicit PlatformInput(Input& input) : input_(input) {}
    void feed(const PlatformEvent& event);

private:
    Input& input_;
    glm::vec2 stick_{0.0f};  // the stick arrives one axis at a time; the input layer wants both
};

}  // namespace ws
