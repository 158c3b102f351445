#pragma once
#include "app/Options.h"

namespace ws {

class Engine;

// What differs between a run in a window and a headless one: where the frame's
// events and length come from, and what is done around a frame (a screenshot,
// frame timing). The loop itself, and when a run ends, is RunLoop's alone.
class RunFrontend {
public:
    virtual ~RunFrontend() = default;
    // The window was closed.
    virtual bool quitRequested() const { return false; }
    // Takes the events since the last frame and returns the length of the next one.
    virtual float beginFrame(Engine& engine) = 0;
    // True if the frame about to run, of length `dt`, is the run's last (a screenshot is due).
    virtual bool lastFrame(Engine&, float) { return false; }
    // After a frame that began at `startMs` (steady clock, ms); `index` counts from 0.
    // An exit code ends the run at once; kGoOn lets it go on.
    static constexpr int kGoOn = -1;
    virtual int frameDone(Engine&, double startMs, int index) { return (void)startMs, (void)index, kGoOn; }
    // The run is over; returns its exit code.
    virtual int finish(Engine&) { return 0; }
};

// The one frame loop of every run: until the game, the device or the window asks
// to quit, --seconds of the run's clock have passed or --frames have run.
class RunLoop {
public:
    // Returns the run's exit code.
    static int run(Engine& engine, const Options& options, RunFrontend& frontend);
    static double nowMs();
};

}  // namespace ws
