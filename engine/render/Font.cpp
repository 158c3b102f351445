/*
 * Turns the bytes of a TrueType file into text measurements and a glyph texture, using
 * stb_truetype. load() is the way in and hands out a Font only after parsing has succeeded, so the
 * other methods use info_ unchecked. Font units become pixels through scale(), which measuring
 * shares, while bake() asks stb's packer for the same em sizing so that text is drawn as wide as
 * it was measured. A codepoint outside the baked set is treated as '?' both when measured and when
 * looked up.
 */
#include "engine/render/Font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FileSource.h"
#include "engine/core/Log.h"

namespace ws {

// Metrics stay in unscaled font units, so one loaded font serves every size.
struct Font::Info {
    stbtt_fontinfo font;
    int ascent = 0, descent = 0, lineGap = 0;
};

// Null comes back only when the atlas lacks '?' too, as a default-made one does. The pointer
// refers into the map, so it lasts no longer than the atlas entry.
const GlyphAtlas::Glyph* GlyphAtlas::find(std::uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it != glyphs.end()) return &it->second;
    it = glyphs.find('?');
    return it == glyphs.end() ? nullptr : &it->second;
}

std::string Font::fileName(bool bold) { return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf"; }

std::string Font::defaultPath(bool bold) { return std::string(WS_DEFAULT_FONT_DIR) + "/" + fileName(bold); }

std::unique_ptr<Font> Font::load(const std::string& path) { return load(PlainFileSource(), path); }

std::unique_ptr<Font> Font::load(const FileSource& files, const std::string& path) {
    std::optional<std::string> bytes = files.read(path);
    if (!bytes) {
        Log::error("Font: cannot open " + path);
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<Font> f(new Font());
    // stbtt_fontinfo keeps a pointer into this buffer instead of copying it, so data_ must stay
    // unchanged for the life of the Font.
    f->data_.assign(bytes->begin(), bytes->end());
    f->info_ = std::make_unique<Info>();
    // stb reads the header without knowing the buffer's length, so an empty file is turned away
    // first.
    int offset = f->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->data_.data(), offset)) {
        Log::error("Font: " + path + " is not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->info_->font, &f->info_->ascent, &f->info_->descent, &f->info_->lineGap);
    return f;
}

// Defined here because the header only declares Info, and unique_ptr needs the complete type to
// delete it.
Font::~Font() = default;

float Font::scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, size); }
float Font::ascent(float size) const { return static_cast<float>(info_->ascent) * scale(size); }
// TrueType descent is normally negative, below the baseline; the sign is flipped to give a
// positive distance.
float Font::descent(float size) const { return static_cast<float>(-info_->descent) * scale(size); }
float Font::lineHeight(float size) const {
    return static_cast<float>(info_->ascent - info_->descent + info_->lineGap) * scale(size);
}

std::vector<std::uint32_t> Font::decodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back('?');
            // Only one byte is skipped after an error, so a valid character right behind a broken
            // lead byte is still decoded.
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload. For E2 86 90, extra is 2 and the payload 2;
        // adding six bits twice gives 0x86, then 0x2190, the left arrow.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

float Font::advance(std::uint32_t cp, std::uint32_t next, float size) const {
    if (!isBaked(cp)) cp = '?';
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(cp), &adv, &lsb);
    int kern = next ? stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(cp), static_cast<int>(next)) : 0;
    return static_cast<float>(adv + kern) * scale(size);
}

glm::vec2 Font::measure(std::string_view text, float size) const {
    std::vector<std::uint32_t> cps = decodeUtf8(text);
    float widest = 0, line = 0;
    int lines = 1;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        // A zero tells advance() to skip kerning, since the last glyph of a line has no neighbour.
        std::uint32_t next = i + 1 < cps.size() && cps[i + 1] != '\n' ? cps[i + 1] : 0;
        line += advance(cps[i], next, size);
    }
    widest = std::max(widest, line);
    // The last line adds no line gap, and empty text still has the height of one line.
    float height = ascent(size) + descent(size) + static_cast<float>(lines - 1) * lineHeight(size);
    return {widest, height};
}

GlyphAtlas Font::bake(int size) const {
    GlyphAtlas atlas;
    atlas.size = size;
    std::vector<int> codepoints;
    for (int cp = 32; cp < 256; ++cp)
        if (isBaked(static_cast<std::uint32_t>(cp))) codepoints.push_back(cp);
    for (auto cp = kArrowsFirst; cp <= kArrowsLast; ++cp) codepoints.push_back(static_cast<int>(cp));
    codepoints.push_back(static_cast<int>(kMinus));
    // Grow the square until every glyph fits.
    float s = scale(static_cast<float>(size));
    int side = 64;
    // A first guess at the area, to save failed packing passes. With 196 codepoints and a padded
    // height of 20 pixels it asks for 196 * 400 * 0.75 = 58800, so side goes from 64 to 256.
    while (static_cast<float>(side * side) <
           static_cast<float>(codepoints.size()) * std::pow(static_cast<float>(info_->ascent - info_->descent) * s + 2, 2.0f) * 0.75f)
        side *= 2;
    std::vector<stbtt_packedchar> packed(codepoints.size());
    for (;;) {
        // Each attempt starts from a blank bitmap of the new size, leaving nothing of a failed
        // pass behind.
        atlas.coverage.assign(static_cast<size_t>(side) * side, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, atlas.coverage.data(), side, side, 0, 1, nullptr)) break;
        stbtt_pack_range range{};
        // The macro makes stb read the size as em pixels, matching scale(); a plain number would
        // mean ascent-to-descent height.
        range.font_size = STBTT_POINT_SIZE(static_cast<float>(size));
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        int ok = stbtt_PackFontRanges(&pc, data_.data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        if (ok || side >= 4096) break;
        side *= 2;
    }
    atlas.width = atlas.height = side;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        GlyphAtlas::Glyph g;
        g.x0 = p.xoff;
        g.x1 = p.xoff2;
        g.y0 = -p.yoff2;  // stb measures y down from the baseline
        g.y1 = -p.yoff;
        g.u0 = static_cast<float>(p.x0) / side;
        g.u1 = static_cast<float>(p.x1) / side;
        // Bitmap rows run down from the top while v runs up, so the glyph's lower edge y1 becomes
        // v0.
        g.v0 = 1.0f - static_cast<float>(p.y1) / side;
        g.v1 = 1.0f - static_cast<float>(p.y0) / side;
        g.advance = p.xadvance;
        atlas.glyphs[static_cast<std::uint32_t>(codepoints[i])] = g;
    }
    return atlas;
}

}  // namespace ws
