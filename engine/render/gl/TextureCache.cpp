#include "engine/render/gl/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/TextureGenerator.h"

namespace ws {

TextureOptions TextureCache::optionsFor(std::string_view name) {
    // The panorama wraps around in u; mip levels would seam where atan wraps.
    const bool panorama = name.rfind("sky_", 0) == 0;
    return TextureOptions{true, !panorama};
}

TextureCache::Pixels TextureCache::make(std::string_view name) {
    std::optional<Image> image = TextureGenerator::generate(name);
    if (!image) return std::nullopt;
    return Texture::prepare(*image, optionsFor(name));
}

void TextureCache::prefetch(std::vector<std::string> names) {
    std::vector<std::promise<Pixels>> promises;
    std::vector<std::string> todo;
    for (std::string& name : names) {
        if (textures_.count(name) || pending_.count(name)) continue;
        promises.emplace_back();
        pending_.emplace(name, promises.back().get_future());
        todo.push_back(std::move(name));
    }
    if (todo.empty()) return;
    workers_.push_back(std::async(std::launch::async, [todo = std::move(todo), promises = std::move(promises)]() mutable {
        for (size_t i = 0; i < todo.size(); ++i) promises[i].set_value(make(todo[i]));
    }));
}

const Texture& TextureCache::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return *it->second;
    Pixels pixels;
    if (auto it = pending_.find(name); it != pending_.end()) {
        pixels = it->second.get();
        pending_.erase(it);
    } else {
        pixels = make(name);
    }
    if (!pixels) {
        if (warned_.insert(std::string(name)).second)
            Log::warning("Render: unknown texture \"" + std::string(name) + "\", drawing a checker");
        return get("checker");
    }
    auto texture = Texture::upload(*pixels, optionsFor(name));
    const Texture& ref = *texture;
    textures_.emplace(std::string(name), std::move(texture));
    return ref;
}

}  // namespace ws
