#pragma once
#include <future>
#include <string>
#include <vector>

#include "engine/render/gl/PreparedAtlas.h"
#include "engine/render/gl/TextureCache.h"

namespace ws {

// What a renderer's start can take ready-made from other cores: the UI's atlas and the
// pixels of the textures its first frames draw with. Renderers on several GL contexts
// (the window's and the shader warm-up's) can share one.
struct RenderHeadStart {
    std::shared_future<PreparedAtlas> atlas;  // none: the renderer makes its own
    TextureCache::Prefetched textures;        // none: the renderer starts its own prefetch

    // The ground's and the clouds': tens of ms each to make.
    static std::vector<std::string> prefetchedTextures() { return {"terrain_layers", "cloud_layers"}; }
    // Starts the atlas on one thread and the textures on another.
    static RenderHeadStart begin() {
        return {std::async(std::launch::async, &PreparedAtlas::make).share(), TextureCache::prefetchAsync(prefetchedTextures())};
    }
};

}  // namespace ws
