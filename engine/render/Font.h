#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace ws {

class FileSource;

// Glyphs of one font baked at one pixel size, single channel coverage.
struct GlyphAtlas {
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen, pixels, y up
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, origin bottom-left
        float advance = 0;
    };
    int size = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // row 0 at the top
    std::map<std::uint32_t, Glyph> glyphs;

    const Glyph* find(std::uint32_t codepoint) const;
};

// A TrueType font (stb_truetype) for the UI. Sizes are em sizes in pixels.
// Text is UTF-8; the Latin-1 range and the arrows are baked, anything else shows as '?'.
class Font {
public:
    // Logs and returns null when the file cannot be read or parsed.
    static std::unique_ptr<Font> load(const std::string& path);
    static std::unique_ptr<Font> load(const FileSource& files, const std::string& path);
    // The UI font's file in an asset folder: fonts/DejaVuSans.ttf, or its bold cut.
    static std::string fileName(bool bold = false);
    // The build's copy of the font (generated/fonts), for tests and tools.
    static std::string defaultPath(bool bold = false);
    ~Font();

    float ascent(float size) const;    // above the baseline, positive
    float descent(float size) const;   // below the baseline, positive
    float lineHeight(float size) const;
    // Width of the widest line and the height of all lines.
    glm::vec2 measure(std::string_view text, float size) const;
    float advance(std::uint32_t codepoint, std::uint32_t next, float size) const;

    GlyphAtlas bake(int size) const;

    static std::vector<std::uint32_t> decodeUtf8(std::string_view text);
    // Latin-1, the four arrows (the keyboard's in hints) and the minus sign (time splits).
    static bool isBaked(std::uint32_t codepoint) {
        return (codepoint >= 32 && codepoint < 127) || (codepoint >= 160 && codepoint < 256) ||
               (codepoint >= kArrowsFirst && codepoint <= kArrowsLast) || codepoint == kMinus;
    }
    static constexpr std::uint32_t kArrowsFirst = 0x2190, kArrowsLast = 0x2193, kMinus = 0x2212;

private:
    Font() = default;
    float scale(float size) const;

    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
};

}  // namespace ws
