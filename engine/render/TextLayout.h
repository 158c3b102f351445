#pragma once
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Overlay.h"

namespace ws {

struct PlacedGlyph {
    float x0, y0, x1, y1;  // screen pixels, y up
    float u0, v0, u1, v1;
};

// Places the glyphs of an OverlayText. `atlas` may be baked at a size near
// text.size; its glyph boxes are scaled to the asked size.
class TextLayout {
public:
    static std::vector<PlacedGlyph> layout(const Font& font, const GlyphAtlas& atlas, const OverlayText& text);
};

}  // namespace ws
