#include "app/RunLoop.h"

#include <chrono>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"

namespace ws {

double RunLoop::nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int RunLoop::run(Engine& e, const Options& options, RunFrontend& frontend) {
    const double limit = options.seconds.value_or(-1);
    Device* device = e.services().get<Device>();
    int frames = 0;
    while (!frontend.quitRequested() && !e.quitRequested() && !(device && device->quitRequested())) {
        if (limit >= 0 && e.time().unscaledTime() + 1e-9 >= limit) break;
        if (options.frames && frames >= *options.frames) break;
        const float dt = frontend.beginFrame(e);
        const bool last = frontend.lastFrame(e, dt);
        const double start = nowMs();
        e.frame(dt);
        const int code = frontend.frameDone(e, start, frames);
        ++frames;
        if (code != RunFrontend::kGoOn) return code;
        if (last) break;
    }
    return frontend.finish(e);
}

}  // namespace ws
