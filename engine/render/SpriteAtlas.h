#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace ws {

struct SpriteInfo {
    // Texture coordinates, origin at the bottom-left of the atlas (GL convention).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int width = 0, height = 0;  // pixels in the atlas
    int border = 0;             // slice border, pixels
};

// Every generated sprite packed into one picture, so UI quads share one texture.
class SpriteAtlas {
public:
    static SpriteAtlas build();

    const Image& image() const { return image_; }
    const SpriteInfo* find(std::string_view name) const;

private:
    Image image_;
    std::map<std::string, SpriteInfo, std::less<>> sprites_;
};

}  // namespace ws
