#pragma once
#include "engine/platform/PlatformEvent.h"

namespace ws {

class Engine;

// Leaving the window (or a phone's app going into the background) mid-level pauses it
// as the pause button would; the HUD itself
// refuses where a pause does not belong (the tutorial levels, a result screen).
// Coming back leaves the pause panel up for the player to resume.
struct FocusPause {
    static void onEvent(const PlatformEvent& event);
    // Going into the background also saves what the progress store still holds unsaved.
    static void onEvent(const PlatformEvent& event, Engine& engine);
};

}  // namespace ws
