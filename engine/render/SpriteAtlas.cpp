/*
 * Packs the generated sprites into one 1024-pixel picture and remembers where each landed. build()
 * draws them through SpriteGenerator, sorts them by height and lays them left to right on shelves,
 * recording pixel size, slice border and texture coordinates under the sprite's name; find() then
 * looks those records up.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/render/SpriteGenerator.h"

namespace ws {

SpriteAtlas SpriteAtlas::build() {
    struct Item {
        std::string name;
        GeneratedSprite sprite;
    };
    std::vector<Item> items;
    for (std::string_view name : SpriteGenerator::names()) {
        if (auto s = SpriteGenerator::generate(name)) items.push_back({std::string(name), std::move(*s)});
    }
    // Tallest first onto shelves; 2 px of clear padding stops neighbours bleeding under filtering.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.sprite.image.height() > b.sprite.image.height(); });
    const int side = 1024, pad = 2;
    SpriteAtlas atlas;
    atlas.image_ = Image(side, side);
    int x = pad, y = pad, shelf = 0;
    for (Item& it : items) {
        const Image& img = it.sprite.image;
        // With the cursor at x = 910, a 128-pixel sprite would need 910 + 128 + 2 = 1040 > 1024,
        // so it starts a new shelf below the tallest sprite of this one.
        if (x + img.width() + pad > side) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        atlas.image_.blit(img, x, y);
        SpriteInfo info;
        info.width = img.width();
        info.height = img.height();
        info.border = it.sprite.border;
        // The solid sprite is sampled at its middle only, so edge filtering never reaches padding.
        float inset = it.name == "white" ? 2.0f : 0.0f;
        info.u0 = (static_cast<float>(x) + inset) / side;
        info.u1 = (static_cast<float>(x + img.width()) - inset) / side;
        // Image rows run downwards but v runs upwards, so the sprite's top row gives v1.
        info.v1 = 1.0f - (static_cast<float>(y) + inset) / side;
        info.v0 = 1.0f - (static_cast<float>(y + img.height()) - inset) / side;
        atlas.sprites_[it.name] = info;
        x += img.width() + pad;
        shelf = std::max(shelf, img.height());
    }
    return atlas;
}

const SpriteInfo* SpriteAtlas::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace ws
