#pragma once
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl/Texture.h"

namespace ws {

// Generated textures by name, made on first use and kept.
class TextureCache {
public:
    // An unknown name logs one warning and draws the checker pattern.
    const Texture& get(std::string_view name);
    // Starts making these textures' pixels, one after another, on another thread; get()
    // uploads them when they are first drawn (waiting for the rest of the work if need be).
    void prefetch(std::vector<std::string> names);

private:
    using Pixels = std::optional<TexturePixels>;  // none for an unknown name
    static TextureOptions optionsFor(std::string_view name);
    static Pixels make(std::string_view name);

    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::future<Pixels>, std::less<>> pending_;
    std::vector<std::future<void>> workers_;  // their ends are waited for as the cache goes
    std::set<std::string, std::less<>> warned_;
};

}  // namespace ws
