#include "engine/platform/SdlFileSource.h"

#include <SDL2/SDL.h>

namespace ws {

std::optional<std::string> SdlFileSource::read(const std::filesystem::path& path) const {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string data;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) data.reserve(static_cast<size_t>(size));
    char buffer[65536];
    size_t n = 0;
    // Read to the end rather than trusting the size: some streams cannot tell it.
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) data.append(buffer, n);
    SDL_RWclose(rw);
    // A folder opens as a file on Linux and reads as nothing: no file there.
    if (data.empty() && size < 0) return std::nullopt;
    return data;
}

bool SdlFileSource::exists(const std::filesystem::path& path) const {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    SDL_RWclose(rw);
    return size >= 0;
}

}  // namespace ws
