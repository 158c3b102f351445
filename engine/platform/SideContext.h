#pragma once
#include <memory>

struct SDL_Window;

namespace ws {

class Window;

// A second GL context with the window's pixel format and API, on a hidden window of its
// own, for work on another thread (each thread needs its own current context). Made and
// destroyed on the thread that made the window; made current, and let go, on the one
// that uses it.
class SideContext {
public:
    // Logs and returns null when the driver gives no second context. Leaves the
    // window's own context current.
    static std::unique_ptr<SideContext> create(Window& window);
    ~SideContext();
    SideContext(const SideContext&) = delete;
    SideContext& operator=(const SideContext&) = delete;

    bool makeCurrent();
    void release();

private:
    SideContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace ws
