#pragma once
#include "engine/platform/PlatformEvent.h"

namespace ws {

// Leaving the window mid-level pauses it as the pause button would; the HUD itself
// refuses where a pause does not belong (the tutorial levels, a result screen).
// Coming back leaves the pause panel up for the player to resume.
struct FocusPause {
    static void onEvent(const PlatformEvent& event);
};

}  // namespace ws
