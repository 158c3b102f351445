#include "engine/platform/SdlFileSource.h"

#include <SDL2/SDL.h>

namespace ws {
namespace {

constexpr Sint64 kMostToReserve = Sint64(1) << 30;

// A folder opens like a file on Linux, tells a size of no meaning and reads as nothing:
// only something that reads, or says it is empty, is a file.
bool isFile(Sint64 size, size_t firstRead) { return firstRead > 0 || size == 0; }

}  // namespace

std::optional<std::string> SdlFileSource::read(const std::filesystem::path& path) const {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string data;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0 && size < kMostToReserve) data.reserve(static_cast<size_t>(size));
    char buffer[65536];
    size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer);
    const bool file = isFile(size, n);
    // Read to the end rather than trusting the size: some streams cannot tell it.
    for (; n > 0; n = SDL_RWread(rw, buffer, 1, sizeof buffer)) data.append(buffer, n);
    SDL_RWclose(rw);
    if (!file) return std::nullopt;
    return data;
}

bool SdlFileSource::exists(const std::filesystem::path& path) const {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    char byte = 0;
    const bool file = isFile(SDL_RWsize(rw), SDL_RWread(rw, &byte, 1, 1));
    SDL_RWclose(rw);
    return file;
}

}  // namespace ws
