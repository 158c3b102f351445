/*
 * Makes a GL context on a hidden 1x1 window, then gives the creating thread its main window's
 * context back.
 */
#include "engine/platform/SideContext.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace ws {

std::unique_ptr<SideContext> SideContext::create(Window& window) {
    std::unique_ptr<SideContext> c(new SideContext());
    // The attributes the window's context was made with are still set.
    c->window_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (c->window_) c->context_ = SDL_GL_CreateContext(c->window_);
    // Creating a context also makes it current, so the window's own is restored on both outcomes;
    // the error text is copied first because that call may replace it.
    const std::string error = SDL_GetError();
    SDL_GL_MakeCurrent(window.sdlWindow(), window.glContext());
    if (!c->context_) {
        Log::warning("Window: no second GL context: " + error);
        return nullptr;
    }
    return c;
}

SideContext::~SideContext() {
    // The context goes before the window it was made on.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

bool SideContext::makeCurrent() { return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0; }

void SideContext::release() { SDL_GL_MakeCurrent(window_, nullptr); }

}  // namespace ws
