/*
 * Turns a text into positioned glyph quads in y-up screen pixels. It decodes the text, splits it
 * into lines, places the whole block vertically in the rectangle, then measures and aligns each
 * line before emitting its glyphs.
 */
#include "engine/render/TextLayout.h"

namespace ws {

std::vector<PlacedGlyph> TextLayout::layout(const Font& font, const GlyphAtlas& atlas, const OverlayText& t) {
    std::vector<PlacedGlyph> out;
    const float size = t.size;
    // An atlas baked at 32 for text of size 24 scales its boxes by 0.75.
    const float k = atlas.size > 0 ? size / static_cast<float>(atlas.size) : 1.0f;
    std::vector<std::uint32_t> cps = Font::decodeUtf8(t.text);

    // Split into lines first: each line is aligned on its own width.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    // Running one step past the end closes the last line. Empty text therefore still yields one
    // empty line, and lines.size() - 1 below cannot wrap around.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            lines.emplace_back(start, i);
            start = i + 1;
        }
    }
    const float lineHeight = font.lineHeight(size);
    const float blockHeight = font.ascent(size) + font.descent(size) + static_cast<float>(lines.size() - 1) * lineHeight;
    float top;
    switch (t.verticalAlign) {
        case TextVerticalAlign::Top: top = t.rect.y + t.rect.height; break;
        // A 20-high block in a rectangle from 100 to 150 gets its top at 135 and so spans 115 to
        // 135.
        case TextVerticalAlign::Middle: top = t.rect.y + (t.rect.height + blockHeight) * 0.5f; break;
        default: top = t.rect.y + blockHeight; break;
    }
    float baseline = top - font.ascent(size);
    for (auto [a, b] : lines) {
        float width = 0;
        // The pen below advances by the same calls, so the measured width matches what is drawn;
        // the last glyph of a line has 0 as its successor.
        for (size_t i = a; i < b; ++i) width += font.advance(cps[i], i + 1 < b ? cps[i + 1] : 0, size);
        float pen = t.rect.x;
        if (t.align == TextAlign::Center) pen = t.rect.x + (t.rect.width - width) * 0.5f;
        if (t.align == TextAlign::Right) pen = t.rect.x + t.rect.width - width;
        for (size_t i = a; i < b; ++i) {
            std::uint32_t cp = Font::isBaked(cps[i]) ? cps[i] : '?';
            // Glyphs with an empty box make no quad but still move the pen.
            if (const GlyphAtlas::Glyph* g = atlas.find(cp); g && g->x1 > g->x0) {
                out.push_back({pen + g->x0 * k, baseline + g->y0 * k, pen + g->x1 * k, baseline + g->y1 * k,
                               g->u0, g->v0, g->u1, g->v1});
            }
            pen += font.advance(cps[i], i + 1 < b ? cps[i + 1] : 0, size);
        }
        baseline -= lineHeight;
    }
    return out;
}

}  // namespace ws
