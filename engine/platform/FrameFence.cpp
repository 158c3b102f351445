/*
 * Limits how far drawing lags behind the program: a swap leaves a fence and waits on the one left
 * by the swap before, or drains everything when the driver lacks the fence calls.
 */
#include "engine/platform/FrameFence.h"

#include <SDL.h>

namespace ws {
namespace {
constexpr unsigned kSyncGpuCommandsComplete = 0x9117;
constexpr unsigned kSyncFlushCommandsBit = 0x00000001;
constexpr unsigned long long kWaitForever = ~0ull;

template <typename F>
F proc(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}
}  // namespace

FrameFence::FrameFence()
    : fenceSync_(proc<decltype(fenceSync_)>("glFenceSync")),
      clientWaitSync_(proc<decltype(clientWaitSync_)>("glClientWaitSync")),
      deleteSync_(proc<decltype(deleteSync_)>("glDeleteSync")),
      glFinish_(proc<decltype(glFinish_)>("glFinish")) {}

FrameFence::~FrameFence() {
    if (previous_ && deleteSync_) deleteSync_(previous_);
}

void FrameFence::afterSwap() {
    if (!fenceSync_ || !clientWaitSync_ || !deleteSync_) {
        finish();  // no fences: never queue at all
        return;
    }
    Sync current = fenceSync_(kSyncGpuCommandsComplete, 0);
    if (previous_) {
        // The flush bit matters: a fence still sitting in an unsent command buffer might never
        // signal, and this wait has no timeout.
        clientWaitSync_(previous_, kSyncFlushCommandsBit, kWaitForever);
        deleteSync_(previous_);
    }
    previous_ = current;
}

void FrameFence::finish() {
    if (glFinish_) glFinish_();
}

}  // namespace ws
