/*
 * Turns an overlay's commands, in order, into one list of triangles split into batches that share
 * a texture and a program, then uploads the list and draws batch by batch. addQuad() and addText()
 * append vertices and then extend the last batch over them. Glyph atlases and pictures are made on
 * first use and kept. foldShade(), called before draw() with the same overlay, may pick a black
 * full-screen shade to leave out; under_ then darkens the commands beneath it instead. That choice
 * lasts for one draw().
 */
#include "engine/render/gl/OverlayRenderer.h"

#include "engine/core/FileSource.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/TextLayout.h"

namespace ws {

namespace {

constexpr float kPi = 3.14159265f;

// An upright rectangle, before any rotation, with the part of the texture it shows.
struct Piece {
    float x0, y0, x1, y1;  // screen
    float u0, v0, u1, v1;
};

// Cuts a piece to [cx0, cx1] x [cy0, cy1], moving its texture coordinates with it.
bool clip(Piece& p, float cx0, float cy0, float cx1, float cy1) {
    // Cuts one axis. A span 0 to 100 with texture 0 to 1, cut to 25 and 75, first moves its start
    // to 0.25; the 75 left then give an end of 0.25 + 0.75 * 50 / 75 = 0.75. Spans that merely
    // touch the limits are dropped.
    auto cut = [](float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
        if (a1 <= lo || a0 >= hi) return false;
        float w = a1 - a0;
        if (a0 < lo) {
            t0 += (t1 - t0) * (lo - a0) / w;
            a0 = lo;
        }
        if (a1 > hi) {
            float w2 = a1 - a0;
            t1 = t0 + (t1 - t0) * (hi - a0) / w2;
            a1 = hi;
        }
        return true;
    };
    // When y fails, x may already be cut, so callers should pass a copy.
    return cut(p.x0, p.x1, p.u0, p.u1, cx0, cx1) && cut(p.y0, p.y1, p.v0, p.v1, cy0, cy1);
}

}  // namespace

std::unique_ptr<OverlayRenderer> OverlayRenderer::create(bool gles, const FileSource& files,
                                                         const std::vector<std::filesystem::path>& assetDirs,
                                                         std::shared_future<PreparedAtlas> atlas) {
    // An early return below is fine with half of this made: the destructor skips GL names that are
    // still 0.
    std::unique_ptr<OverlayRenderer> r(new OverlayRenderer());
    r->gles_ = gles;
    // The radial program waits for the first radial fill: most screens have none.
    if (!r->build(r->plain_, "overlay", shaders::kOverlayFragment)) return nullptr;
    // The first asset directory that has the file wins; the font's default path is the fallback.
    auto fontPath = [&](bool bold) {
        for (const auto& dir : assetDirs) {
            auto p = dir / Font::fileName(bold);
            if (files.exists(p)) return p.string();
        }
        return Font::defaultPath(bold);
    };
    r->regular_ = Font::load(files, fontPath(false));
    r->bold_ = Font::load(files, fontPath(true));
    if (!r->regular_ || !r->bold_) return nullptr;
    PreparedAtlas made;
    // get() waits if the atlas is still being made elsewhere. Without a future it is made here,
    // and `made` keeps it alive for the reference.
    const PreparedAtlas& prepared = atlas.valid() ? atlas.get() : (made = PreparedAtlas::make());
    r->atlas_ = prepared.atlas;
    r->atlasTexture_ = Texture::upload(prepared.pixels, PreparedAtlas::kTexture);
    glBindTexture(GL_TEXTURE_2D, r->atlasTexture_->id());
    // Sprites drawn smaller than made read the nearest level: clean edges at any size, and
    // on software GL a sixth less of the HUD's cost than blending two levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);

    glGenVertexArrays(1, &r->vao_);
    glBindVertexArray(r->vao_);
    glGenBuffers(1, &r->vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
    const GLsizei stride = sizeof(Vertex);
    // Each attribute reads neighbouring floats from its first field, so the order of Vertex's
    // fields matters here and in the brace lists that fill it.
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 2, offsetof(Vertex, localX));
    attribute(4, 4, offsetof(Vertex, fillMode));
    glBindVertexArray(0);
    return r;
}

bool OverlayRenderer::build(Program& p, const char* name, const char* fragment) {
    p.shader = ShaderProgram::build(name, shaders::kOverlayVertex, fragment, gles_);
    if (!p.shader) return false;
    p.uScreen = p.shader->uniform("uScreen");
    p.uTexture = p.shader->uniform("uTexture");
    return true;
}

// Built on first request; radialFailed_ keeps a failed build from being tried again each frame.
const OverlayRenderer::Program* OverlayRenderer::radialProgram() {
    if (!radial_.shader && !radialFailed_) radialFailed_ = !build(radial_, "overlay radial", shaders::kOverlayRadialFragment);
    return radial_.shader ? &radial_ : nullptr;
}

OverlayRenderer::~OverlayRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

const OverlayRenderer::FontSize& OverlayRenderer::fontSize(bool bold, float size) {
    // Small sizes bake exactly; large ones share a bake a few pixels apart (glyphs scale to
    // the asked size), so text that grows in a tween does not bake a new atlas every frame.
    int px = std::clamp(static_cast<int>(std::lround(size)), 4, 160);
    // Above 64 the size goes to the nearest multiple of 8 (67 to 64, 70 to 72), and above 32 up to
    // an even number (45 to 46).
    if (px > 64) {
        px = (px + 4) / 8 * 8;
    } else if (px > 32) {
        px = (px + 1) / 2 * 2;
    }
    auto key = std::make_pair(bold, px);
    auto it = fontSizes_.find(key);
    if (it != fontSizes_.end()) return it->second;
    FontSize fs;
    fs.glyphs = font(bold).bake(px);
    fs.texture = Texture::fromCoverage(fs.glyphs.width, fs.glyphs.height, fs.glyphs.coverage.data());
    // The pixels are in the texture now; the glyph data that layout needs stays.
    fs.glyphs.coverage.clear();
    fs.glyphs.coverage.shrink_to_fit();
    return fontSizes_.emplace(key, std::move(fs)).first->second;
}

void OverlayRenderer::beginBatch(unsigned texture, bool radial) {
    int at = static_cast<int>(vertices_.size());
    // Just the last batch may be joined, since reaching further back would change what paints over
    // what: sprite, text, sprite makes three batches. A new batch has count 0 until the caller
    // sets it.
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().radial == radial) return;
    batches_.push_back({texture, radial, at, 0});
}

const Texture* OverlayRenderer::picture(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second.get();
    std::unique_ptr<Texture> texture;
    if (auto image = Image::tryLoadPng(path)) texture = Texture::fromImage(*image, {.repeat = false, .mipmaps = true});
    // A failed load is stored as null, so the file is not tried again every frame, and addQuad()
    // falls back to the sprite.
    return pictures_.emplace(path, std::move(texture)).first->second.get();
}

void OverlayRenderer::addQuad(const OverlayQuad& q) {
    const ScreenRect& r = q.rect;
    if (r.width <= 0 || r.height <= 0 || q.color.a <= 0) return;
    float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    // FillMethod::None ignores the amount, so a plain quad with amount 0 is still drawn.
    if (q.fill != FillMethod::None && amount <= 0) return;
    if (const Texture* t = q.picture.empty() ? nullptr : picture(q.picture)) {
        // A picture is drawn whole, stretched to the rectangle (uv 0,0 is its bottom-left).
        const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        // Slicing, rotation and partial fills do not apply to pictures.
        beginBatch(t->id(), false);
        auto vertex = [&](float x, float y, float u, float v) {
            // under_ scales the colour but not the alpha, so the quad covers as much as before.
            // The last four values mean no radial fill.
            vertices_.push_back({x, y, u, v, q.color.r * under_, q.color.g * under_, q.color.b * under_, q.color.a, u, v,
                                 0, 1, 0, 1});
        };
        vertex(x0, y0, 0, 0);
        vertex(x1, y0, 1, 0);
        vertex(x1, y1, 1, 1);
        vertex(x0, y0, 0, 0);
        vertex(x1, y1, 1, 1);
        vertex(x0, y1, 0, 1);
        batches_.back().count = static_cast<int>(vertices_.size()) - batches_.back().first;
        return;
    }

    const SpriteInfo* s = q.sprite.empty() ? atlas_.find("white") : atlas_.find(q.sprite);
    if (!s) {
        // insert() reports true the first time a name is seen, so each unknown sprite is logged
        // once.
        if (warned_.insert(q.sprite).second) Log::warning("UI: unknown sprite \"" + q.sprite + "\", drawing it plain");
        // The atlas must hold "white", because the result is used without a further check.
        s = atlas_.find("white");
    }

    std::vector<Piece> pieces;
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    if (q.sliced && s->border > 0) {
        // Nine pieces: corners keep their size, edges stretch one way, the middle both.
        float b = static_cast<float>(s->border) * std::max(q.borderScale, 0.0f);
        // Half the shorter side is the limit, so opposite corners never overlap: a border of 10 in
        // a rectangle 12 wide becomes 6, and the empty middle column is skipped below.
        b = std::min({b, r.width * 0.5f, r.height * 0.5f});
        // The texture border keeps its full share even when b shrank, so corners are scaled down,
        // not cropped.
        float bu = (s->u1 - s->u0) * static_cast<float>(s->border) / static_cast<float>(s->width);
        float bv = (s->v1 - s->v0) * static_cast<float>(s->border) / static_cast<float>(s->height);
        const float xs[4] = {x0, x0 + b, x1 - b, x1}, ys[4] = {y0, y0 + b, y1 - b, y1};
        const float us[4] = {s->u0, s->u0 + bu, s->u1 - bu, s->u1}, vs[4] = {s->v0, s->v0 + bv, s->v1 - bv, s->v1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    pieces.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]});
    } else {
        pieces.push_back({x0, y0, x1, y1, s->u0, s->v0, s->u1, s->v1});
    }

    float fillMode = 0, fillStart = 0, fillDirection = 1;
    // Straight fills cut the pieces instead of squeezing them, so the sprite is uncovered without
    // distortion. A width of 200 at 0.25 keeps 50 from the left, or from the right with origin 1.
    if (q.fill == FillMethod::Horizontal || q.fill == FillMethod::Vertical) {
        float cx0 = x0, cy0 = y0, cx1 = x1, cy1 = y1;
        if (q.fill == FillMethod::Horizontal) {
            if (q.fillOrigin == 1) cx0 = x1 - r.width * amount; else cx1 = x0 + r.width * amount;
        } else {
            if (q.fillOrigin == 1) cy0 = y1 - r.height * amount; else cy1 = y0 + r.height * amount;
        }
        std::vector<Piece> kept;
        for (Piece p : pieces)
            if (clip(p, cx0, cy0, cx1, cy1)) kept.push_back(p);
        pieces = std::move(kept);
    } else if (q.fill == FillMethod::Radial360 && amount < 1) {
        static const float starts[4] = {kPi, kPi * 0.5f, 0.0f, kPi * 1.5f};  // bottom, right, top, left
        // A full radial fill does not get here; it keeps mode 0 and can share a batch with plain
        // quads.
        fillMode = 1;
        fillStart = starts[std::clamp(q.fillOrigin, 0, 3)];
        fillDirection = q.fillClockwise ? 1.0f : -1.0f;
    }

    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // The turn is about the rectangle's centre and comes after slicing and cutting, which need
    // upright pieces. At 90 degrees, an offset of (10, 0) becomes (0, 10).
    const float angle = q.rotation * kPi / 180.0f, ca = std::cos(angle), sa = std::sin(angle);
    beginBatch(atlasTexture_->id(), fillMode > 0.5f);
    for (const Piece& p : pieces) {
        auto vertex = [&](float x, float y, float u, float v) {
            // Position within the whole unrotated quad, 0 to 1, not within the piece, so nine
            // pieces share one radial fill. The size check at the top keeps the divisors above
            // zero.
            float lx = (x - x0) / r.width, ly = (y - y0) / r.height;
            float dx = x - cx, dy = y - cy;
            vertices_.push_back({cx + dx * ca - dy * sa, cy + dx * sa + dy * ca, u, v, q.color.r * under_,
                                 q.color.g * under_, q.color.b * under_, q.color.a, lx, ly, fillMode, amount, fillStart,
                                 fillDirection});
        };
        vertex(p.x0, p.y0, p.u0, p.v0);
        vertex(p.x1, p.y0, p.u1, p.v0);
        vertex(p.x1, p.y1, p.u1, p.v1);
        vertex(p.x0, p.y0, p.u0, p.v0);
        vertex(p.x1, p.y1, p.u1, p.v1);
        vertex(p.x0, p.y1, p.u0, p.v1);
    }
    // Counted from the batch's start, so it takes in earlier quads too: 6 after one plain quad, 12
    // after a second that joins.
    batches_.back().count = static_cast<int>(vertices_.size()) - batches_.back().first;
}

void OverlayRenderer::addText(const OverlayText& t) {
    if (t.text.empty() || t.size <= 0 || t.color.a <= 0) return;
    const FontSize& fs = fontSize(t.bold, t.size);
    std::vector<PlacedGlyph> glyphs = TextLayout::layout(font(t.bold), fs.glyphs, t);
    // Leaving before beginBatch() means text without visible glyphs does not split the batches
    // around it.
    if (glyphs.empty()) return;
    beginBatch(fs.texture->id(), false);
    for (const PlacedGlyph& g : glyphs) {
        auto vertex = [&](float x, float y, float u, float v) {
            vertices_.push_back({x, y, u, v, t.color.r * under_, t.color.g * under_, t.color.b * under_, t.color.a, 0, 0,
                                 0, 1, 0, 1});
        };
        vertex(g.x0, g.y0, g.u0, g.v0);
        vertex(g.x1, g.y0, g.u1, g.v0);
        vertex(g.x1, g.y1, g.u1, g.v1);
        vertex(g.x0, g.y0, g.u0, g.v0);
        vertex(g.x1, g.y1, g.u1, g.v1);
        vertex(g.x0, g.y1, g.u0, g.v1);
    }
    batches_.back().count = static_cast<int>(vertices_.size()) - batches_.back().first;
}

// Searches from the topmost command down for a shade to fold and returns its alpha, with which the
// caller must dim the view itself, as draw() dims just the commands beneath. The first full-screen
// candidate decides: if it is not black, nothing is folded, even with a black one lower down.
std::optional<float> OverlayRenderer::foldShade(const Overlay& overlay, glm::ivec2 viewport) {
    foldedShade_ = -1;
    const std::vector<Overlay::Command>& commands = overlay.commands();
    for (size_t i = commands.size(); i-- > 0;) {
        const auto* q = std::get_if<OverlayQuad>(&commands[i]);
        // Accepts a plain white quad, unrotated, completely filled and partly transparent; an
        // opaque one is left to be drawn normally.
        if (!q || !q->picture.empty() || (!q->sprite.empty() && q->sprite != "white") || q->rotation != 0 ||
            (q->fill != FillMethod::None && q->fillAmount < 1) || q->color.a <= 0 || q->color.a >= 1)
            continue;
        const ScreenRect& r = q->rect;
        // The rectangle may reach past the viewport but must leave no edge of it bare.
        if (r.x > 0 || r.y > 0 || r.x + r.width < static_cast<float>(viewport.x) ||
            r.y + r.height < static_cast<float>(viewport.y))
            continue;
        // The view and what lies under the shade are dimmed by scaling their colour, which is
        // the same picture for a black shade only.
        if (q->color.r > 0 || q->color.g > 0 || q->color.b > 0) return std::nullopt;
        foldedShade_ = static_cast<long>(i);
        return q->color.a;
    }
    return std::nullopt;
}

void OverlayRenderer::draw(const Overlay& overlay, glm::ivec2 viewport, RenderStats& stats) {
    vertices_.clear();
    batches_.clear();
    const std::vector<Overlay::Command>& commands = overlay.commands();
    // An index past this overlay's end is ignored. The reset below means foldShade() has to be
    // called again for each frame that wants folding.
    const long folded = foldedShade_ < static_cast<long>(commands.size()) ? foldedShade_ : -1;
    foldedShade_ = -1;
    for (size_t i = 0; i < commands.size(); ++i) {
        const long at = static_cast<long>(i);
        if (at == folded) continue;
        // A shade of alpha 0.6 leaves 0.4 of what is under it. Scaling both the view and these
        // colours by 0.4 blends to the same result. With nothing folded, `at < folded` is false
        // and the command is not looked up.
        under_ = at < folded ? 1.0f - std::get<OverlayQuad>(commands[static_cast<size_t>(folded)]).color.a : 1.0f;
        if (const auto* q = std::get_if<OverlayQuad>(&commands[i])) addQuad(*q);
        if (const auto* t = std::get_if<OverlayText>(&commands[i])) addText(*t);
    }
    under_ = 1;
    if (vertices_.empty()) return;

    // Order alone decides what is on top, so depth is neither tested nor written.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, and an opaque
    // target stays at 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    // Growth at least doubles: needing 10500 bytes with 10000 held reserves 20000. The size never
    // shrinks.
    if (bytes > vboBytes_) vboBytes_ = std::max(bytes, vboBytes_ * 2);
    // Fresh storage each frame, so the write does not wait for the last frame's drawing.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    const Program* bound = nullptr;
    // Uniforms survive switching programs, so once per program is enough even when batches
    // alternate.
    bool placed[2] = {false, false};  // the screen size set in each program this frame
    for (const Batch& b : batches_) {
        // A quad whose pieces were all cut away can leave a batch empty.
        if (b.count <= 0) continue;
        const Program* program = b.radial ? radialProgram() : &plain_;
        if (!program) continue;  // its build failed, and said why
        const Program& p = *program;
        if (&p != bound) {
            p.shader->use();
            if (!placed[b.radial]) {
                glUniform2f(p.uScreen, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
                glUniform1i(p.uTexture, 0);
                placed[b.radial] = true;
            }
            bound = &p;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats.drawCalls;
        stats.triangles += b.count / 3;
    }
    // Depth test, depth writes and culling stay off, so the next pass must set what it needs;
    // clearing depth has no effect while its writes are off.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace ws
