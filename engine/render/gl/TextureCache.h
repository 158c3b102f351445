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
    using Pixels = std::optional<TexturePixels>;  // none for an unknown name
    // Textures' pixels on their way from another thread, by name; several caches (each
    // on its own GL context) can take the same.
    struct Prefetched {
        std::map<std::string, std::shared_future<Pixels>, std::less<>> pixels;
        std::shared_future<void> worker;  // the last holder to go waits for its end
    };
    // Starts making these textures' pixels, one after another, on another thread.
    static Prefetched prefetchAsync(std::vector<std::string> names);

    // An unknown name logs one warning and draws the checker pattern.
    const Texture& get(std::string_view name);
    // Starts making these textures' pixels, one after another, on another thread; get()
    // uploads them when they are first drawn (waiting for the rest of the work if need be).
    void prefetch(std::vector<std::string> names);
    // The same for pixels already on their way.
    void adopt(const Prefetched& prefetched);

private:
    static TextureOptions optionsFor(std::string_view name);
    static Pixels make(std::string_view name);

    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::shared_future<Pixels>, std::less<>> pending_;
    std::vector<std::shared_future<void>> workers_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace ws
