/*
 * Builds the sprite atlas, then derives its upload pixels from that image.
 */
#include "engine/render/gl/PreparedAtlas.h"

namespace ws {

PreparedAtlas PreparedAtlas::make() {
    PreparedAtlas p;
    p.atlas = SpriteAtlas::build();
    p.pixels = Texture::prepare(p.atlas.image(), kTexture);
    return p;
}

}  // namespace ws
