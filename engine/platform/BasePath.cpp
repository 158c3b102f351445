#include "engine/platform/BasePath.h"

#include <SDL2/SDL.h>

namespace ws {

std::filesystem::path executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace ws

namespace ws {

std::filesystem::path userDataDir() {
    char* pref = SDL_GetPrefPath("", "wingsuit");
    if (!pref) return {};
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
}

}  // namespace ws
