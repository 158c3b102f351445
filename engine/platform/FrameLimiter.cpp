/*
 * Spaces frame ends one period apart: wait() gives the steady clock to delayFor() and sleeps for
 * the answer.
 */
#include "engine/platform/FrameLimiter.h"

#include <chrono>
#include <thread>

namespace ws {

void FrameLimiter::setMaxFps(int maxFps) {
    maxFps_ = maxFps > 0 ? maxFps : 0;
    period_ = maxFps_ > 0 ? 1.0 / maxFps_ : 0.0;
    next_ = -1;
}

double FrameLimiter::delayFor(double now) {
    if (period_ <= 0) return 0;
    if (next_ < 0 || now >= next_) {
        next_ = now + period_;
        return 0;
    }
    double delay = next_ - now;
    // Steps from the schedule, not from `now`, so oversleeping does not add up. At 50 fps, ends at
    // 0 and 0.005 give delays 0 and 0.015.
    next_ += period_;
    return delay;
}

void FrameLimiter::wait() {
    using clock = std::chrono::steady_clock;
    double now = std::chrono::duration<double>(clock::now().time_since_epoch()).count();
    double delay = delayFor(now);
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
}

}  // namespace ws
