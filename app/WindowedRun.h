#pragma once
#include "app/Options.h"

namespace ws {

// The game in a window: SDL window and GL renderer, sound through SDL_mixer,
// keyboard, mouse, touch and gamepads; optionally a screenshot at a game time.
class WindowedRun {
public:
    // Returns the process exit code.
    static int run(const Options& options);
};

}  // namespace ws
