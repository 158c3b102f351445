/*
 * Charges wall-clock time to render passes: each boundary drains the GL queue, then bills the time
 * since the previous boundary to the pass just drawn. While disabled, no GL call is made.
 */
#include "engine/render/gl/PassTimer.h"

#include <epoxy/gl.h>

namespace ws {

const char* PassTimer::name(Pass pass) {
    static const char* const names[kPasses] = {"shadow", "clear", "opaque", "terrain",
                                               "sky",    "blended", "scale", "overlay"};
    return pass >= 0 && pass < kPasses ? names[pass] : "?";
}

void PassTimer::beginFrame() {
    if (!enabled_) return;
    // Work queued earlier is drained here, so the first pass isn't billed for it.
    glFinish();
    last_ = std::chrono::steady_clock::now();
}

void PassTimer::passDone(Pass pass) {
    if (!enabled_) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    total_[pass] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
}

void PassTimer::endFrame() {
    if (enabled_) ++frames_;
}

}  // namespace ws
