#pragma once
#include "engine/platform/UrlOpener.h"

#include <memory>

namespace ws {

// Opens links through SDL_OpenURL (the system's browser; an intent on Android).
class SdlUrlOpener : public UrlOpener {
public:
    // False for anything but an http(s) link, or when the system refuses it.
    bool openUrl(const std::string& url) override;
};

// The opener this system should use: on the Linux desktop xdg-open run with an
// argument vector (it reports failures SDL_OpenURL hides), elsewhere SDL_OpenURL.
std::unique_ptr<UrlOpener> systemUrlOpener();

}  // namespace ws
