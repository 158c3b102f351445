/*
 * Brings up SDL video, the window and the event pump in that order, and takes them down in
 * reverse. Each frame pumpEvents() drains the pump, acts on close requests and F11 itself, and
 * passes the full list on.
 */
#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/SoftwareGl.h"

namespace ws {

std::unique_ptr<Platform> Platform::create(const WindowConfig& config) {
    std::unique_ptr<Platform> p(new Platform());
    SoftwareGl::tuneBeforeContext();  // read by the driver when the context is made
    // Subsystems are reference counted by SDL, so audio can start and stop on its own.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("Platform: SDL video failed to start: ") + SDL_GetError());
        return nullptr;
    }
    // Records what has started, so that a later failure, such as no window, lets the destructor
    // shut down exactly that much.
    p->subsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        p->subsystems_ |= SDL_INIT_GAMECONTROLLER;
    } else {
        Log::warning(std::string("Platform: no gamepad support: ") + SDL_GetError());
    }
    p->window_ = Window::create(config);
    if (!p->window_) return nullptr;
    p->pump_ = std::make_unique<EventPump>(p->window_.get());
    // Holds a bare pointer to the window, so it must not run after the window is gone.
    p->fullscreenHook_ = [w = p->window_.get()] { w->toggleFullscreen(); };
    p->setScreenSleepAllowed(false);
    return p;
}

Platform::~Platform() {
    // The pump goes first: it closes its gamepads while SDL's controller support still runs, and
    // it points at the window.
    pump_.reset();
    window_.reset();
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

std::vector<PlatformEvent> Platform::pumpEvents() {
    std::vector<PlatformEvent> events = pump_->poll();
    for (const PlatformEvent& e : events) {
        if (std::holds_alternative<WindowClose>(e)) quit_ = true;
        if (const auto* key = std::get_if<KeyInput>(&e)) {
            // Skipping repeats keeps a held F11 from switching back and forth.
            if (key->down && !key->repeat && key->key == "F11" && fullscreenHook_) fullscreenHook_();
        }
    }
    return events;
}

int Platform::loadGamepadMappings(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return 0;
    // The 1 makes SDL close the stream, on failure too, so it must not be closed again here.
    const int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
    if (added < 0) {
        Log::warning("Input: gamepad mappings in " + file + " not read: " + SDL_GetError());
        return 0;
    }
    Log::info("Input: " + std::to_string(added) + " gamepad mapping(s) from " + file);
    return added;
}

void Platform::setScreenSleepAllowed(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void Platform::showError(const std::string& title, const std::string& message) {
    Log::error(title + ": " + message);
    // Before there is a window the box simply has no parent.
    SDL_Window* parent = window_ ? window_->sdlWindow() : nullptr;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), parent) != 0) {
        Log::warning(std::string("no message box could be shown: ") + SDL_GetError());
    }
}

bool Platform::openUrl(const std::string& url) {
    if (!urlOpener_) {
        Log::warning("Platform: no URL opener installed, not opening " + url);
        return false;
    }
    return urlOpener_->openUrl(url);
}

}  // namespace ws
