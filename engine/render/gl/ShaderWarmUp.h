#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Quality.h"
#include "engine/render/gl/RenderHeadStart.h"

namespace ws {

class FileSource;
class SideContext;

// Draws, on another thread with a GL context of its own, one tiny draw of each program and
// render state a window's first frame draws with. Software GL compiles a program for each
// such state at its first draw, on the drawing thread, and keeps what it compiled in its
// shader cache on disk, where the window's context then finds it. The window's first
// frame compiles its meshes' states itself while this thread does the ground, the sky and
// the HUD's sprites it draws after them; the meshes come last, for a first frame that
// comes later (after a splash screen).
class ShaderWarmUp {
public:
    struct Config {
        std::shared_ptr<const FileSource> files;  // the fonts (plain files when null)
        std::vector<std::filesystem::path> assetDirs;
        RenderHeadStart start;               // shared with the window's renderer
        QualityProfile quality;              // the window's, so the states match
        glm::ivec2 viewport{1280, 720};      // the window's drawable size
    };
    // Starts at once; `context` is made current on the new thread.
    ShaderWarmUp(std::unique_ptr<SideContext> context, Config config);
    // Stops after the step in hand and waits for it (see abandon()).
    ~ShaderWarmUp();
    ShaderWarmUp(const ShaderWarmUp&) = delete;
    ShaderWarmUp& operator=(const ShaderWarmUp&) = delete;

    // The window's first frame is drawn: no further step would help it.
    void stop() { state_->stop = true; }
    // Every step drawn (or stopped, or failed to start).
    bool done() const { return state_->done; }
    int stepsDrawn() const { return state_->steps; }
    // For a process about to end at once: lets a step in hand run on instead of waiting
    // for it, and leaves the thread and its context to the end of the process. False
    // when the thread is still drawing: the GL display must then stay open to the end.
    bool abandon();

    static constexpr int kSteps = 5;

private:
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        std::atomic<int> steps{0};
    };
    static void run(State& state, SideContext* context, Config config);

    std::unique_ptr<SideContext> context_;
    std::shared_ptr<State> state_ = std::make_shared<State>();  // the thread's too: it may outlive this
    std::thread thread_;
};

}  // namespace ws
