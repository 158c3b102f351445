#pragma once

namespace ws {

// Keeps the driver from queueing frames: a software driver whose swap neither
// flushes nor waits would otherwise let unfinished frames (and their memory) pile
// up. After each swap a fence marks the frame; the frame before it is waited for,
// so at most two frames are ever in flight. Needs the window's GL context current.
class FrameFence {
public:
    FrameFence();
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Marks the frame just submitted, then waits until the one before it is done.
    void afterSwap();
    // Waits until everything submitted so far is drawn (benchmarks time frames to here).
    void finish();

private:
    using Sync = void*;
    Sync (*fenceSync_)(unsigned, unsigned) = nullptr;
    unsigned (*clientWaitSync_)(Sync, unsigned, unsigned long long) = nullptr;
    void (*deleteSync_)(Sync) = nullptr;
    void (*glFinish_)() = nullptr;
    Sync previous_ = nullptr;
};

}  // namespace ws
