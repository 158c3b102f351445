#pragma once
#include "engine/render/SpriteAtlas.h"
#include "engine/render/gl/Texture.h"

namespace ws {

// The UI's sprite atlas with its pixels ready for upload. Made on any thread: a window
// draws it on another core while it opens its GL context.
struct PreparedAtlas {
    // Padding between sprites covers a couple of mip levels only.
    static constexpr TextureOptions kTexture{false, true, 2};

    SpriteAtlas atlas;
    TexturePixels pixels;
    static PreparedAtlas make();
};

}  // namespace ws
