/*
 * Passes web links to SDL and picks, at compile time, the opener a platform gets; a refused link
 * leaves one warning line and a false result.
 */
#include "engine/platform/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/XdgUrlOpener.h"

namespace ws {

bool SdlUrlOpener::openUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::warning("could not open " + url + ": not a web link");
        return false;
    }
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
#else
    Log::warning("could not open " + url + ": this SDL has no SDL_OpenURL");
    return false;
#endif
}

std::unique_ptr<UrlOpener> systemUrlOpener() {
#if defined(__linux__) && !defined(__ANDROID__)
    return std::make_unique<XdgUrlOpener>();
#else
    return std::make_unique<SdlUrlOpener>();
#endif
}

}  // namespace ws
