#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/tween/Ease.h"

namespace ws {

class Object;

enum class TweenLoop {
    None,
    PingPong,  // forth and back for ever, waiting the delay before every pass
};

// A method called by name on every component of `target` that has it.
struct TweenCall {
    Ref<Object> target;
    std::string method;

    bool empty() const { return method.empty(); }
};

// What every tween request takes; fields left out keep these values:
//   Tween::moveX(page, -1500, {.duration = 0.15f, .ease = Ease::InBack, .local = true});
struct TweenParams {
    float duration = 1.0f;  // seconds; 0 sets the end value at the next update
    float delay = 0.0f;     // seconds before the start value is read
    Ease ease = Ease::OutExpo;
    bool local = false;     // moves and rotations in the parent's space
    TweenLoop loop = TweenLoop::None;
    bool realtime = false;  // unscaled time: runs on while the time scale is 0
    TweenCall onComplete;   // not called when the tween is replaced, stopped or its object destroyed
};

// Per-axis targets: only the axes given change, the others keep their value.
struct Axes {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> z;
};

}  // namespace ws
