/*
 * Checks how text and flat shapes come to be drawn: a font is loaded, baked into a glyph atlas and
 * laid out as placed quads, while sprites and textures are generated by name and the sprites
 * packed into one atlas. The layout tests share a font baked at size 24 and mostly judge the
 * result by its glyph quads. The sprite tests read alpha at chosen texels and compare whole masks.
 * The last test covers a material's named offsets and floats.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteGenerator.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureGenerator.h"

namespace ws {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::load(Font::defaultPath());
        // A fatal failure leaves SetUp here, before bake would go through a null font, and the
        // test body is then skipped.
        ASSERT_NE(font, nullptr) << "DejaVu Sans is missing: install fonts-dejavu-core";
        atlas = font->bake(24);
    }
    // Ink box of the laid out glyphs.
    static ScreenRect inkBox(const std::vector<PlacedGlyph>& g) {
        // Starts inside out, so the first glyph sets all four edges. An empty list would give a
        // huge negative size, so callers need at least one glyph.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PlacedGlyph& p : g) {
            x0 = std::min(x0, p.x0);
            y0 = std::min(y0, p.y0);
            x1 = std::max(x1, p.x1);
            y1 = std::max(y1, p.y1);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    OverlayText text(const std::string& s, TextAlign a, TextVerticalAlign v) {
        OverlayText t;
        t.text = s;
        // y points up here: the rect spans 100 to 400 across and 50 to 130 upwards, with its
        // centre at (250, 90). The expected positions in the alignment test come from these
        // numbers.
        t.rect = {100, 50, 300, 80};
        t.size = 24;
        t.align = a;
        t.verticalAlign = v;
        return t;
    }
    std::unique_ptr<Font> font;
    GlyphAtlas atlas;
};

TEST_F(TextLayoutTest, AlignsInsideTheRect) {
    // "HUD 42" sits on the baseline, so the ink's bottom edge marks it.
    const float ascent = font->ascent(24), descent = font->descent(24);
    // Descent counts as a positive length below the baseline. For Middle, an ascent of 20 and a
    // descent of 6 would put the line's top at 90 + 13 = 103 and its baseline at 83.
    const struct {
        TextAlign a;
        TextVerticalAlign v;
        float baseline;
    } cases[] = {{TextAlign::Left, TextVerticalAlign::Top, 130 - ascent},
                 {TextAlign::Center, TextVerticalAlign::Middle, 90 + (ascent + descent) / 2 - ascent},
                 {TextAlign::Right, TextVerticalAlign::Bottom, 50 + descent}};
    for (const auto& c : cases) {
        ScreenRect ink = inkBox(TextLayout::layout(*font, atlas, text("HUD 42", c.a, c.v)));
        // The few pixels of tolerance leave room for the blank margin between a glyph's origin or
        // advance and its ink.
        if (c.a == TextAlign::Left) {
            EXPECT_NEAR(ink.x, 100, 3);
        } else if (c.a == TextAlign::Center) {
            EXPECT_NEAR(ink.x + ink.width / 2, 250, 2);
        } else {
            EXPECT_NEAR(ink.x + ink.width, 400, 3);
        }
        EXPECT_NEAR(ink.y, c.baseline, 1.5f);
    }
}

TEST_F(TextLayoutTest, LinesStackDownByTheLineHeight) {
    auto one = TextLayout::layout(*font, atlas, text("A", TextAlign::Left, TextVerticalAlign::Top));
    auto two = TextLayout::layout(*font, atlas, text("A\nA", TextAlign::Left, TextVerticalAlign::Top));
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[0].y0, one[0].y0);
    // The second line has the smaller y0, as y grows upwards. The first line must not move when
    // another is added, since the text hangs from the top.
    EXPECT_NEAR(two[0].y0 - two[1].y0, font->lineHeight(24), 1e-3f);
    EXPECT_NEAR(font->measure("A\nA", 24).y - font->measure("A", 24).y, font->lineHeight(24), 1e-3f);
}

TEST_F(TextLayoutTest, MeasureIncludesKerningAndScalesWithSize) {
    float av = font->measure("AV", 24).x;
    // advance takes the following character to include the kerning of the pair; 0 stands for no
    // next character.
    EXPECT_FLOAT_EQ(av, font->advance('A', 'V', 24) + font->advance('V', 0, 24));
    EXPECT_LT(av, font->measure("A", 24).x + font->measure("V", 24).x);  // "AV" kerns tighter
    EXPECT_NEAR(font->measure("x", 48).x, 2 * font->measure("x", 24).x, 0.01f);
    EXPECT_FLOAT_EQ(font->measure("", 24).x, 0);
}

TEST_F(TextLayoutTest, ScalesGlyphsBakedAtAnotherSize) {
    OverlayText t = text("H", TextAlign::Left, TextVerticalAlign::Top);
    t.size = 48;
    // Size 48 is laid out from the atlas baked at 24, so the quads must be scaled by 2 rather than
    // taken as baked.
    ScreenRect big = inkBox(TextLayout::layout(*font, atlas, t));
    ScreenRect small = inkBox(TextLayout::layout(*font, atlas, text("H", TextAlign::Left, TextVerticalAlign::Top)));
    EXPECT_NEAR(big.height, small.height * 2, 1.0f);
}

TEST(Font, DecodesUtf8AndReplacesBrokenBytes) {
    // Two bytes carry 5 + 6 bits: C3 gives 3 and A9 gives 0x29, so 3 * 64 + 41 = 233 = 0xE9.
    EXPECT_EQ(Font::decodeUtf8("a\xC3\xA9"), (std::vector<std::uint32_t>{'a', 0xE9}));
    EXPECT_EQ(Font::decodeUtf8("\xE2\x82\xAC"), (std::vector<std::uint32_t>{0x20AC}));
    EXPECT_EQ(Font::decodeUtf8("\xC3"), (std::vector<std::uint32_t>{'?'}));           // cut short
    // Only the broken lead byte becomes a question mark. The x after it is not a continuation byte
    // and must be kept as a character of its own.
    EXPECT_EQ(Font::decodeUtf8("\xC3x"), (std::vector<std::uint32_t>{'?', 'x'}));     // bad continuation
    EXPECT_EQ(Font::decodeUtf8("\xFF"), (std::vector<std::uint32_t>{'?'}));
}

TEST(Font, MissingFileIsAnError) {
    LogCapture log;
    EXPECT_EQ(Font::load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/nonexistent/font.ttf"));
}

TEST(Font, BakedAtlasHoldsLatin1AndTheArrows) {
    std::unique_ptr<Font> f = Font::load(Font::defaultPath(true));
    ASSERT_NE(f, nullptr);
    GlyphAtlas a = f->bake(32);
    // The arrows name the keyboard's steering keys in the tutorial's hints.
    for (std::uint32_t cp : {0x41u, 0x7Au, 0x30u, 0x3Fu, 0xE9u, 0xFCu, 0x2190u, 0x2192u}) {
        const GlyphAtlas::Glyph* g = a.find(cp);
        ASSERT_NE(g, nullptr) << cp;
        EXPECT_GT(g->x1, g->x0);
        EXPECT_GT(g->advance, 0);
    }
    // find falls back to the question mark's glyph instead of null, so the null check above cannot
    // show that a glyph was baked. Comparing an arrow with that fallback does.
    EXPECT_EQ(a.find(0x4E2D), a.find('?'));  // outside the baked range
    EXPECT_NE(a.find(0x2190), a.find('?'));
    EXPECT_GT(f->measure("\u2190", 32).x, f->measure("?", 32).x * 0.5f);
}

TEST(Sprites, EveryNameGeneratesAndShapesSitWhereNamed) {
    // Walks the generator's own list, so a name added there is tested without a change here.
    for (std::string_view name : SpriteGenerator::names()) {
        auto s = SpriteGenerator::generate(name);
        ASSERT_TRUE(s.has_value()) << name;
        EXPECT_FALSE(s->image.empty()) << name;
    }
    EXPECT_FALSE(SpriteGenerator::generate("nope").has_value());
    Image circle = SpriteGenerator::generate("circle")->image;
    EXPECT_EQ(circle.at(64, 64).a, 255);
    EXPECT_EQ(circle.at(1, 1).a, 0);
    Image ring = SpriteGenerator::generate("ring")->image;
    EXPECT_EQ(ring.at(64, 64).a, 0);      // hollow
    EXPECT_EQ(ring.at(64, 9).a, 255);     // band near the edge
    Image arrow = SpriteGenerator::generate("arrow")->image;
    EXPECT_EQ(arrow.at(64, 10).a, 255);   // tip at the top
    EXPECT_EQ(arrow.at(10, 120).a, 0);
    EXPECT_GT(SpriteGenerator::generate("rounded_rect")->border, 0);
}

// The suit card lays a pattern over the flyer: each must stay on the flyer, show, and differ.
TEST(Sprites, SuitPatternsLieOnTheFlyerAndDiffer) {
    const Image body = SpriteGenerator::generate("suit_body")->image;
    const char* names[] = {"suit_stripes", "suit_chevrons", "suit_bands", "suit_fade", "suit_stars"};
    std::vector<Image> patterns;
    // Counts the texels more than half opaque; each comparison adds 0 or 1. The limits for the
    // patterns below are fractions of this number.
    long bodyPixels = 0;
    for (int y = 0; y < body.height(); ++y)
        for (int x = 0; x < body.width(); ++x) bodyPixels += body.at(x, y).a > 128;
    EXPECT_GT(bodyPixels, body.width() * body.height() / 5) << "a flyer, not a speck";
    for (const char* name : names) {
        const Image p = SpriteGenerator::generate(name)->image;
        ASSERT_EQ(p.width(), body.width()) << name;
        long on = 0, off = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                on += p.at(x, y).a > 128;
                // One step of alpha is allowed for rounding. The sum is done in int, so 255 + 1
                // does not wrap to 0.
                off += p.at(x, y).a > body.at(x, y).a + 1;
            }
        EXPECT_EQ(off, 0) << name << " spills off the flyer";
        // For a body of 6000 texels, a pattern must cover more than 300 and fewer than 4500.
        EXPECT_GT(on, bodyPixels / 20) << name;
        EXPECT_LT(on, bodyPixels * 3 / 4) << name << " hides the body colour";
        // Compares with the patterns seen so far. The new one joins the list only afterwards, so
        // each pair is compared once and none with itself.
        for (const Image& other : patterns) {
            long differ = 0;
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x) differ += (p.at(x, y).a > 128) != (other.at(x, y).a > 128);
            EXPECT_GT(differ, bodyPixels / 20) << name;
        }
        patterns.push_back(p);
    }
}

TEST(Sprites, AtlasHoldsEverySpriteWithoutOverlap) {
    SpriteAtlas atlas = SpriteAtlas::build();
    std::vector<const SpriteInfo*> all;
    for (std::string_view name : SpriteGenerator::names()) {
        const SpriteInfo* s = atlas.find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_LT(s->u0, s->u1);
        EXPECT_LT(s->v0, s->v1);
        all.push_back(s);
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Shared edges are allowed: u from 0 to 0.25 and from 0.25 to 0.5 do not overlap.
            bool apart = all[i]->u1 <= all[j]->u0 || all[j]->u1 <= all[i]->u0 || all[i]->v1 <= all[j]->v0 ||
                         all[j]->v1 <= all[i]->v0;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    // The circle's centre texel in the atlas is opaque (uv origin bottom-left, image rows top-down).
    const SpriteInfo* c = atlas.find("circle");
    int x = static_cast<int>((c->u0 + c->u1) * 0.5f * atlas.image().width());
    // Turns v, counted from the bottom, into a row counted from the top: in an image 512 high, v =
    // 0.75 is row 128.
    int y = static_cast<int>((1.0f - (c->v0 + c->v1) * 0.5f) * atlas.image().height());
    EXPECT_EQ(atlas.image().at(x, y).a, 255);
}

TEST(Textures, EveryNameGenerates) {
    for (std::string_view name : TextureGenerator::names()) {
        auto t = TextureGenerator::generate(name);
        ASSERT_TRUE(t.has_value()) << name;
        EXPECT_FALSE(t->empty()) << name;
    }
    EXPECT_FALSE(TextureGenerator::generate("nope").has_value());
}

TEST(Material, OffsetsAndFloatsByName) {
    Material m;
    EXPECT_EQ(m.textureOffset(), glm::vec2(0));
    m.setTextureOffset("_MainTex", {0.25f, 0.5f});
    m.setTextureOffset("_DetailTex", {1, 1});
    // Without a name the offset is that of "_MainTex", and setting another texture's offset must
    // not disturb it.
    EXPECT_EQ(m.textureOffset(), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(m.textureOffset("_DetailTex"), glm::vec2(1, 1));
    // The second argument comes back only while the name has no value. Once set, the stored 90 is
    // returned.
    EXPECT_FLOAT_EQ(m.getFloat("_Rotation", 7), 7);
    m.setFloat("_Rotation", 90);
    EXPECT_FLOAT_EQ(m.getFloat("_Rotation"), 90);
}

}  // namespace
}  // namespace ws
