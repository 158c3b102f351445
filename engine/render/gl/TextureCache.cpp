/*
 * Hands out textures by name, generating their pixels on demand or ahead of time on a worker
 * thread. Prefetched pixels wait in pending_ as shared futures until get() takes them, uploads
 * them and keeps the result in textures_. The worker fills only its own promises and never touches
 * a cache's maps, which have no lock.
 */
#include "engine/render/gl/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/TextureGenerator.h"

namespace ws {

// Both preparing and uploading ask here, so the two steps agree on the options for a name.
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

TextureCache::Prefetched TextureCache::prefetchAsync(std::vector<std::string> names) {
    Prefetched out;
    std::vector<std::promise<Pixels>> promises;
    std::vector<std::string> todo;
    for (std::string& name : names) {
        if (out.pixels.count(name)) continue;
        promises.emplace_back();
        out.pixels.emplace(name, promises.back().get_future().share());
        todo.push_back(std::move(name));
    }
    if (todo.empty()) return out;
    out.worker = std::async(std::launch::async, [todo = std::move(todo), promises = std::move(promises)]() mutable {
        for (size_t i = 0; i < todo.size(); ++i) promises[i].set_value(make(todo[i]));
    }).share();
    return out;
}

void TextureCache::prefetch(std::vector<std::string> names) {
    std::erase_if(names, [&](const std::string& n) { return textures_.count(n) || pending_.count(n); });
    adopt(prefetchAsync(std::move(names)));
}

void TextureCache::adopt(const Prefetched& prefetched) {
    // A name already pending keeps its earlier future, since emplace does not overwrite.
    for (const auto& [name, pixels] : prefetched.pixels)
        if (!textures_.count(name)) pending_.emplace(name, pixels);
    if (prefetched.worker.valid()) workers_.push_back(prefetched.worker);
}

const Texture& TextureCache::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return *it->second;
    Pixels made;
    std::shared_future<Pixels> prefetched;
    // The future is moved out before the erase, which keeps the pixels alive for the reference
    // taken below.
    if (auto it = pending_.find(name); it != pending_.end()) {
        prefetched = std::move(it->second);
        pending_.erase(it);
    } else {
        made = make(name);
    }
    const Pixels& pixels = prefetched.valid() ? prefetched.get() : made;
    if (!pixels) {
        // Nothing is stored under an unknown name, so later calls come this way again; warned_
        // keeps them quiet.
        if (warned_.insert(std::string(name)).second)
            Log::warning("Render: unknown texture \"" + std::string(name) + "\", drawing a checker");
        return get("checker");
    }
    auto texture = Texture::upload(*pixels, optionsFor(name));
    // The map owns the texture through a pointer, so this reference stays good as the map grows.
    const Texture& ref = *texture;
    textures_.emplace(std::string(name), std::move(texture));
    return ref;
}

}  // namespace ws
