#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/platform/FrameFence.h"
#include "engine/platform/FrameLimiter.h"

struct SDL_Window;

namespace ws {

enum class GraphicsApi { Auto, Desktop, Gles };

struct WindowConfig {
    std::string title = "Wingsuit";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // Cap used when the swap does not wait for the display; 0 runs unbounded.
    int maxFps = 60;
    // Auto tries desktop GL 3.3 core first, then OpenGL ES 3.0.
    GraphicsApi api = GraphicsApi::Auto;
};

// The game window and its GL context. SDL video must be initialised (Platform does it).
class Window {
public:
    // Logs the reason and returns null when no window or context can be had.
    static std::unique_ptr<Window> create(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isGles() const { return gles_; }
    const std::string& glVersion() const { return glVersion_; }

    glm::ivec2 size() const;          // window units (what SDL reports for the pointer)
    glm::ivec2 drawableSize() const;  // pixels, what the renderer draws into

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // Size of the windowed mode; applied at once when windowed, kept for later otherwise.
    void setResolution(int width, int height);

    // Returns whether the driver took the request.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setMaxFps(int maxFps) { config_.maxFps = maxFps; updateLimiter(); }
    int maxFps() const { return config_.maxFps; }

    void setTitle(const std::string& title);

    // Swaps buffers, keeps at most two frames in flight, then holds the frame cap
    // when the swap itself does not wait.
    void present();
    // Waits until the driver has drawn every frame submitted (for benchmarks).
    void finish() { if (fence_) fence_->finish(); }

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

private:
    Window() = default;
    void updateLimiter();

    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<FrameFence> fence_;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool displaySync_ = false;  // a real display paces the swap
    std::string glVersion_;
    FrameLimiter limiter_;
};

}  // namespace ws
