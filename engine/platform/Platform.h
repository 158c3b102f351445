#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/EventPump.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"

namespace ws {

// The windowed game's shell: SDL video and controllers, the window, the event
// pump, quit requests, screen sleep and the URL opener hook.
class Platform {
public:
    // Logs the reason and returns null when SDL video or the window cannot start.
    static std::unique_ptr<Platform> create(const WindowConfig& config);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Window& window() { return *window_; }

    // This frame's events. A close request sets quitRequested(); F11 runs the
    // fullscreen hook (toggles fullscreen unless replaced). Both events are
    // still reported.
    std::vector<PlatformEvent> pumpEvents();

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // A flying player touches nothing for long stretches: keep the screen awake.
    void setScreenSleepAllowed(bool allowed);

    void setFullscreenHook(std::function<void()> hook) { fullscreenHook_ = std::move(hook); }

    // Extra gamepad layouts in SDL's mapping format (one controller a line), such as a
    // player's gamecontrollerdb.txt; a missing file is no error. Returns the mappings added.
    int loadGamepadMappings(const std::string& file);

    void setUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }
    bool openUrl(const std::string& url);
    // A message box over the window until the player closes it (logged as well).
    void showError(const std::string& title, const std::string& message);

private:
    Platform() = default;

    std::unique_ptr<Window> window_;
    std::unique_ptr<EventPump> pump_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::function<void()> fullscreenHook_;
    bool quit_ = false;
    unsigned subsystems_ = 0;
};

}  // namespace ws
