#pragma once

namespace ws {

// Holds the frame rate at a cap when the swap does not wait for the display
// (vsync off, refused, or no display at all).
class FrameLimiter {
public:
    explicit FrameLimiter(int maxFps = 0) { setMaxFps(maxFps); }

    void setMaxFps(int maxFps);
    int maxFps() const { return maxFps_; }

    // Seconds to sleep when a frame ends at `now` (seconds on a steady clock).
    // A frame that ran late restarts the schedule instead of letting later
    // frames rush to catch up.
    double delayFor(double now);

    // Sleeps for delayFor(steady clock now).
    void wait();

private:
    int maxFps_ = 0;
    double period_ = 0;
    double next_ = -1;
};

}  // namespace ws
