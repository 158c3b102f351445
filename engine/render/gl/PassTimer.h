#pragma once
#include <array>
#include <chrono>

namespace ws {

// Where a frame's time goes, pass by pass (the benchmark's --pass-times). When on, the
// driver finishes each pass before the next starts: that makes the frame slower (the
// passes no longer overlap), so it tells the shares, not the frame time.
class PassTimer {
public:
    enum Pass { Shadow, Clear, Opaque, Terrain, Sky, Blended, Scale, Overlay, kPasses };
    static const char* name(Pass pass);

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    void beginFrame();
    // The pass that has just been drawn.
    void passDone(Pass pass);
    void endFrame();

    long frames() const { return frames_; }
    // Mean ms per timed frame.
    double meanMs(Pass pass) const { return frames_ > 0 ? total_[pass] / static_cast<double>(frames_) : 0.0; }

private:
    bool enabled_ = false;
    std::array<double, kPasses> total_{};
    long frames_ = 0;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace ws
