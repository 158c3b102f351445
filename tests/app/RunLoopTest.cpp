// The one frame loop of windowed and headless runs: when a run ends, whatever the frontend.
#include <gtest/gtest.h>

#include "app/RunLoop.h"
#include "engine/core/Engine.h"

namespace ws {
namespace {

class CountingFrontend : public RunFrontend {
public:
    int frames = 0, done = 0, finished = 0;
    int quitAfter = -1;  // the window closes after this many frames
    int lastAt = -1;     // a screenshot is due on this frame
    bool quitRequested() const override { return quitAfter >= 0 && frames >= quitAfter; }
    float beginFrame(Engine&) override {
        ++frames;
        return 0.1f;
    }
    bool lastFrame(Engine&, float) override { return frames == lastAt; }
    int failAt = -1;     // the frame that ends the run with exit code 3
    int frameDone(Engine&, double, int index) override {
        EXPECT_EQ(index, done++);
        return frames == failAt ? 3 : kGoOn;
    }
    int finish(Engine&) override { return ++finished, 0; }
};

TEST(RunLoop, EndsAtFramesSecondsTheLastFrameAFailureOrTheWindowsQuit) {
    struct Case {
        const char* what;
        std::optional<int> frames;
        std::optional<double> seconds;
        int quitAfter, lastAt, expected;
        int failAt = -1, code = 0;
    };
    for (const Case& c : {Case{"--frames 5", 5, {}, -1, -1, 5}, Case{"--seconds 0.35", {}, 0.35, -1, -1, 4},
                          Case{"--seconds 0", {}, 0.0, -1, -1, 0}, Case{"a screenshot on frame 3", 10, {}, -1, 3, 3},
                          Case{"the window closes after 2", 10, {}, 2, -1, 2},
                          Case{"frame 4 fails", 10, {}, -1, -1, 4, 4, 3}}) {
        SCOPED_TRACE(c.what);
        Engine e(EngineConfig{});
        Options o;
        o.frames = c.frames;
        o.seconds = c.seconds;
        CountingFrontend f;
        f.quitAfter = c.quitAfter;
        f.lastAt = c.lastAt;
        f.failAt = c.failAt;
        EXPECT_EQ(RunLoop::run(e, o, f), c.code);
        EXPECT_EQ(f.frames, c.expected);
        EXPECT_EQ(f.done, c.expected);
        EXPECT_EQ(f.finished, c.code ? 0 : 1);  // a failing frame ends the run at once
        EXPECT_EQ(e.time().frameCount(), c.expected);
    }
}

}  // namespace
}  // namespace ws
