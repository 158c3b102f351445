#include "engine/platform/BasePath.h"

#if defined(__ANDROID__)
#include <SDL2/SDL.h>
#else
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>
#endif

namespace ws {

#if defined(__ANDROID__)

std::filesystem::path executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

std::filesystem::path userDataDir() {
    char* pref = SDL_GetPrefPath("", "wingsuit");
    if (!pref) return {};
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
}

#else

// On a desktop these answer as SDL does there, without SDL: the headless executable
// starts without loading it.
std::filesystem::path executableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path() / "";
}

std::filesystem::path userDataDir() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    // Each folder made private to the user, as SDL makes them.
    std::filesystem::path dir;
    for (const auto& part : base / "wingsuit") {
        dir /= part;
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    }
    return dir / "";
}

#endif

}  // namespace ws
