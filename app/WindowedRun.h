#pragma once
#include "app/Options.h"
#include "engine/platform/Window.h"

namespace ws {

// The game in a window: SDL window and GL renderer, sound through SDL_mixer,
// keyboard, mouse, touch and gamepads; optionally a screenshot at a game time.
class WindowedRun {
public:
    // Returns the process exit code.
    static int run(const Options& options);
    // The window a run asks for: --resolution, --fullscreen, and --phone's GLES 3.0 at 2340x1080.
    static WindowConfig windowConfig(const Options& options);
};

}  // namespace ws
