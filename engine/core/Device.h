#pragma once
#include <string>

namespace ws {

// What the game asks of the device it runs on: keep the screen awake, open a web
// page, quit. The headless run uses this base; the windowed run installs one that
// talks to the platform layer.
class Device {
public:
    virtual ~Device() = default;
    virtual void setScreenSleepAllowed(bool allowed) { sleepAllowed_ = allowed; }
    bool screenSleepAllowed() const { return sleepAllowed_; }
    // Returns false when the page could not be opened.
    virtual bool openUrl(const std::string& url);
    virtual void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool sleepAllowed_ = true;
    bool quitRequested_ = false;
};

}  // namespace ws
