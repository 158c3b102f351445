#include "app/RunLoop.h"

#include <chrono>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "app/ReplaySession.h"

namespace ws {

double RunLoop::nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int RunLoop::run(Engine& e, const Options& options, RunFrontend& frontend) {
    const double limit = options.seconds.value_or(-1);
    Device* device = e.services().get<Device>();
    int frames = 0;
    ReplaySession* replay = e.services().get<ReplaySession>();
    while (!frontend.quitRequested() && !e.quitRequested() && !(device && device->quitRequested())) {
        if (limit >= 0 && e.time().unscaledTime() + 1e-9 >= limit) break;
        if (options.frames && frames >= *options.frames) break;
        if (replay && replay->done()) break;  // a replay's run ends with it
        float dt = frontend.beginFrame(e);
        if (options.fps) dt = 1.0f / static_cast<float>(*options.fps);
        // A screenshot of a replay is taken after a frame that runs a step.
        if (replay && options.screenshot) dt = Time::kFixedStep;
        const bool last = frontend.lastFrame(e, dt);
        const double start = nowMs();
        if (replay) {
            // A recorded or replayed run: one physics step per game frame, as many as the
            // display's time calls for (a frame with none due draws nothing), so tweens,
            // timers and animation events land on the same steps at any frame rate.
            for (int n = replay->framesDue(dt); n > 0 && !replay->done(); --n) e.frame(Time::kFixedStep);
        } else {
            e.frame(dt);
        }
        const int code = frontend.frameDone(e, start, frames);
        ++frames;
        if (code != RunFrontend::kGoOn) return code;
        if (last) break;
    }
    if (std::string error; replay && !replay->finish(error)) {
        Log::error("--record: " + error);
        frontend.finish(e);
        return 1;
    }
    return frontend.finish(e);
}

}  // namespace ws
