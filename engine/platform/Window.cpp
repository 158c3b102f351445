/*
 * Opens the game window with a GL context and paces its frames. Creation tries desktop GL and then
 * GLES as the configuration allows, and keeps the first window and context that work together.
 * After that, the swap interval, the kind of video driver and the configured cap together decide
 * whether the display or the limiter holds the frame rate. Each present swaps, then lets the fence
 * and the limiter wait. The fence needs the context, so it is made after it and destroyed before
 * it.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace ws {

namespace {

void requestContext(bool gles) {
    // Clears what an earlier attempt set, so a GLES try does not inherit desktop values. SDL reads
    // these attributes when the window and the context are created, so this must run before both.
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the 3D view has its own in the renderer's target and is scaled into
    // the window, which software GL does on its fast path only for a window without depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowConfig& config) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::error("Window: SDL video is not initialised");
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->config_ = config;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    const bool tryDesktop = config.api != GraphicsApi::Gles;
    const bool tryGles = config.api != GraphicsApi::Desktop;
    std::string failures;
    // Attempt 0 is desktop GL and attempt 1 is GLES. With Auto both may run; with Gles the first
    // is skipped, with Desktop the second. The loop ends as soon as a context exists, and the
    // reasons of failed attempts are gathered for one log line.
    for (int attempt = 0; attempt < 2 && !w->context_; ++attempt) {
        bool gles = attempt == 1;
        if ((gles && !tryGles) || (!gles && !tryDesktop)) continue;
        requestContext(gles);
        SDL_Window* sdlWindow =
            SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
        if (!sdlWindow) {
            failures += std::string(gles ? " GLES window: " : " GL window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
        if (!context) {
            failures += std::string(gles ? " GLES 3.0 context: " : " GL 3.3 core context: ") +
                        SDL_GetError();
            // The next attempt makes a window of its own, since this one was created under the
            // other API's attributes.
            SDL_DestroyWindow(sdlWindow);
            continue;
        }
        w->window_ = sdlWindow;
        w->context_ = context;
        w->gles_ = gles;
    }
    if (!w->context_) {
        Log::error("Window: no OpenGL context could be created:" + failures);
        return nullptr;
    }
    w->fullscreen_ = config.fullscreen;

    using GetString = const unsigned char* (*)(unsigned int);
    // Fetched through SDL, which needs the context just made to be current. Without the function
    // the version string stays empty; a null answer from it becomes "?".
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlVersion = 0x1F02;
    const unsigned int kGlRenderer = 0x1F01;
    if (getString) {
        const unsigned char* version = getString(kGlVersion);
        const unsigned char* renderer = getString(kGlRenderer);
        w->glVersion_ = std::string(version ? reinterpret_cast<const char*>(version) : "?") +
                        " on " + (renderer ? reinterpret_cast<const char*>(renderer) : "?");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // The offscreen and dummy drivers have no display to wait for, so a swap interval they accept
    // does not pace anything.
    w->displaySync_ = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    // Must follow the lines that set config_ and displaySync_: setVsync ends in updateLimiter,
    // which reads both.
    w->setVsync(config.vsync);
    w->fence_ = std::make_unique<FrameFence>();
    Log::info("Window: " + std::to_string(config.width) + "x" + std::to_string(config.height) +
              " on " + (driver ? driver : "?") + ", " + w->glVersion_);
    return w;
}

Window::~Window() {
    fence_.reset();  // its sync object belongs to the context
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Window: fullscreen switch refused: ") + SDL_GetError());
        return;
    }
    // Changed only after SDL agreed, so a refused switch leaves the flag true to the window.
    fullscreen_ = on;
    // Applies a size that setResolution may have stored while the window was fullscreen.
    if (!on) SDL_SetWindowSize(window_, config_.width, config_.height);
}

void Window::setResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::warning("Window: ignoring resolution " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    config_.width = width;
    config_.height = height;
    if (!fullscreen_) SDL_SetWindowSize(window_, width, height);
}

bool Window::setVsync(bool on) {
    // Refusal is normal under Xvfb; the frame cap takes over.
    bool taken = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    // Holds what is in effect, not what was asked: a refused request for vsync leaves false here
    // and so brings the limiter in.
    vsync_ = on && taken;
    updateLimiter();
    return taken;
}

void Window::updateLimiter() {
    // With maxFps 60, vsync on a real display gives the limiter 0 (no cap), while vsync refused,
    // or taken by the dummy driver, gives it 60.
    bool paced = vsync_ && displaySync_;
    limiter_.setMaxFps(paced ? 0 : config_.maxFps);
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::present() {
    SDL_GL_SwapWindow(window_);
    if (fence_) fence_->afterSwap();
    limiter_.wait();
}

}  // namespace ws
