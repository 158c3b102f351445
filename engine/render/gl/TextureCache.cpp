#include "engine/render/gl/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/TextureGenerator.h"

namespace ws {

const Texture& TextureCache::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return *it->second;
    std::optional<Image> image = TextureGenerator::generate(name);
    if (!image) {
        if (warned_.insert(std::string(name)).second)
            Log::warning("Render: unknown texture \"" + std::string(name) + "\", drawing a checker");
        return get("checker");
    }
    // The panorama wraps around in u; mip levels would seam where atan wraps.
    bool panorama = name.rfind("sky_", 0) == 0;
    auto texture = Texture::fromImage(*image, TextureOptions{true, !panorama});
    const Texture& ref = *texture;
    textures_.emplace(std::string(name), std::move(texture));
    return ref;
}

}  // namespace ws
