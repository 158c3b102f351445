/*
 * Records the player's flight step by step and draws it over a top-down PNG of the level.
 * physicsStep adds a position and speed to path_ and, at the first step with a player, keeps a
 * snapshot of the level's marks; write searches for the marks afresh if there is no snapshot.
 * write fits a region round marks and path, then paints ground, ramps, path, markers and legend in
 * that order, so later layers cover earlier ones. World positions reach the picture through its px
 * function, and Painter works purely in pixels.
 */
#include "app/CourseMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Terrain.h"
#include "game/player/wing.h"
#include "game/state/MenuValues.h"

namespace ws {
namespace {

constexpr float kPad = 120.0f;        // metres of ground round the course
constexpr float kMinAcross = 420.0f;  // the valley's width at least
constexpr int kMaxWidth = 1800;       // pixels along the flight
constexpr int kLegendHeight = 96;

struct RGB {
    float r, g, b;
};

RGB mix(RGB a, RGB b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Clamping comes before the cast, because a float outside 0 to 255 has no defined value as a byte.
// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Rgba8 rgba(RGB c, float a = 1.0f) {
    auto u = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u(c.r), u(c.g), u(c.b), u(a)};
}

// Slow blue, through green and yellow, to fast red.
RGB speedColour(float t) {
    static const RGB stops[] = {{0.15f, 0.35f, 1.0f}, {0.1f, 0.85f, 0.9f}, {0.2f, 0.9f, 0.2f},
                                {1.0f, 0.9f, 0.1f},   {1.0f, 0.2f, 0.1f}};
    // Five stops leave four gaps, so t runs from 0 to 4. For 0.6 it is 2.4: stop 2 (green) mixed
    // 0.4 of the way to stop 3 (yellow). Capping i at 3 keeps stops[i + 1] inside the array when t
    // is exactly 4.
    t = std::clamp(t, 0.0f, 1.0f) * 4.0f;
    const int i = std::min(3, static_cast<int>(t));
    return mix(stops[i], stops[i + 1], t - static_cast<float>(i));
}

// Drawing on an RGBA picture, blended, with sub-pixel coverage for round shapes.
class Painter {
public:
    explicit Painter(Image& image) : img_(image) {}

    // Pixels outside the picture are dropped here, so discs, rectangles and text may run over its
    // edges. Each channel moves the fraction a towards the source: 100 blended with 1.0 at 0.5
    // gives 100 + 155 * 0.5 = 177.5, stored as 177. The result is opaque whatever a was.
    void blend(int x, int y, RGB c, float a) {
        if (x < 0 || y < 0 || x >= img_.width() || y >= img_.height() || a <= 0) return;
        a = std::min(a, 1.0f);
        Rgba8 d = img_.at(x, y);
        auto m = [&](std::uint8_t dst, float src) {
            return static_cast<std::uint8_t>(std::clamp(static_cast<float>(dst) + (src * 255.0f - dst) * a, 0.0f, 255.0f));
        };
        img_.set(x, y, {m(d.r, c.r), m(d.g, c.g), m(d.b, c.b), 255});
    }
    // A disc of radius r, or a ring of that radius `width` thick when width > 0.
    void disc(float cx, float cy, float r, RGB c, float width = 0, float alpha = 1) {
        const int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
        const int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Distance is taken from the pixel's centre, and cover falls from 1 to 0 over the
                // one pixel round the edge, being 0.5 at d = r. For a ring the inner edge fades
                // the same way: radius 7.5 and width 3 is solid from 5 to 7 and gone at 4 and 8.
                const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
                if (width > 0) cover = std::min(cover, std::clamp(d - (r - width) + 0.5f, 0.0f, 1.0f));
                blend(x, y, c, cover * alpha);
            }
        }
    }
    void line(float ax, float ay, float bx, float by, float width, RGB c) {
        const float len = std::hypot(bx - ax, by - ay);
        // Stamps lie about 0.75 pixels apart, close enough to look continuous: a length of 10
        // gives 13 steps and 14 stamps. At least one step keeps the division below valid when both
        // ends are the same point.
        const int steps = std::max(1, static_cast<int>(len / 0.75f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            stamp(ax + (bx - ax) * t, ay + (by - ay) * t, width * 0.5f, c);
        }
    }
    // Corners may come in either order. Edges are not smoothed: a pixel touched in part is filled
    // whole, so x from 1.2 to 3.1 fills columns 1, 2 and 3.
    void rect(float x0, float y0, float x1, float y1, RGB c, float alpha = 1) {
        for (int y = static_cast<int>(std::floor(std::min(y0, y1))); y < static_cast<int>(std::ceil(std::max(y0, y1))); ++y)
            for (int x = static_cast<int>(std::floor(std::min(x0, x1))); x < static_cast<int>(std::ceil(std::max(x0, x1))); ++x)
                blend(x, y, c, alpha);
    }
    // Text with its baseline at y; returns the pen's end.
    float text(const GlyphAtlas* atlas, float x, float y, const std::string& s, RGB c) {
        // Without a font the pen does not move, and callers can go on laying out from the returned
        // x.
        if (!atlas) return x;
        for (std::uint32_t cp : Font::decodeUtf8(s)) {
            const GlyphAtlas::Glyph* g = atlas->find(cp);
            // A character the atlas lacks is drawn as '?'; if that is lacking too, it is skipped
            // and takes no room.
            if (!g) g = atlas->find('?');
            if (!g) continue;
            const int w = static_cast<int>(std::lround(g->x1 - g->x0)), h = static_cast<int>(std::lround(g->y1 - g->y0));
            const int u0 = static_cast<int>(std::lround(g->u0 * static_cast<float>(atlas->width)));
            // v counts up from the atlas's bottom while coverage rows count down from its top,
            // hence 1 - v1: a v1 of 0.75 in an atlas 256 high is row 64. In the same way y1 is
            // measured up from the baseline, so it is subtracted from y.
            const int vTop = static_cast<int>(std::lround((1.0f - g->v1) * static_cast<float>(atlas->height)));
            const int left = static_cast<int>(std::lround(x + g->x0)), top = static_cast<int>(std::lround(y - g->y1));
            for (int j = 0; j < h; ++j) {
                for (int i = 0; i < w; ++i) {
                    const int ax = u0 + i, ay = vTop + j;
                    if (ax < 0 || ay < 0 || ax >= atlas->width || ay >= atlas->height) continue;
                    blend(left + i, top + j, c, atlas->coverage[static_cast<size_t>(ay) * atlas->width + ax] / 255.0f);
                }
            }
            x += g->advance;
        }
        return x;
    }
    // Text with a dark outline, readable on any ground.
    float label(const GlyphAtlas* atlas, float x, float y, const std::string& s, RGB c) {
        // Eight dark copies, each shifted by one pixel, form the outline. The coloured text must
        // come last to lie on top of them.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) text(atlas, x + static_cast<float>(dx), y + static_cast<float>(dy), s, {0.05f, 0.05f, 0.08f});
        return text(atlas, x, y, s, c);
    }

private:
    void stamp(float cx, float cy, float r, RGB c) {
        const int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
        const int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
                if (cover <= 0) continue;
                // Stamps overlap along a line: keep the strongest cover instead of piling them up.
                Rgba8 p = img_.at(x, y);
                const Rgba8 want = rgba(c);
                if (cover >= 0.99f || !(p.r == want.r && p.g == want.g && p.b == want.b)) blend(x, y, c, cover);
            }
    }
    Image& img_;
};

}  // namespace

// Holds copied positions instead of object pointers, so the snapshot does not depend on what
// happens to the objects during the flight.
struct CourseMap::Marks {
    std::vector<Vec3> rings, stunts, saves, finishes, starts;
    struct Box {
        Vec3 centre, size;
    };
    std::vector<Box> ramps, grounds;
};

namespace {

CourseMap::Marks findMarks(Engine& e) {
    CourseMap::Marks m;
    auto positions = [&](std::string_view tag, std::vector<Vec3>& out) {
        for (Object* o : e.findObjectsWithTag(tag)) out.push_back(o->transform().position());
    };
    positions("Checkpoint", m.rings);
    positions("Stunts", m.stunts);
    positions("Savepoint", m.saves);
    positions("Finishpoint", m.finishes);
    for (BoxCollider* box : e.findComponents<BoxCollider>()) {
        const Object& o = box->object();
        // The scaled size is in world units: a box of 1 by 1 by 1 scaled by (8, 1, 20) counts as 8
        // across and 20 along the flight. Rotation is not applied, so the map shows the box along
        // the world axes.
        const Vec3 size = box->size() * o.transform().lossyScale();
        if (o.name() == "Ramp") m.ramps.push_back({o.transform().position(), size});
        if (o.name() == "Ground") m.grounds.push_back({o.transform().position(), size});
    }
    if (Object* spawner = e.findObject("Spawner")) m.starts.push_back(spawner->transform().position());
    // Rings in the order they are flown.
    std::sort(m.rings.begin(), m.rings.end(), [](const Vec3& a, const Vec3& b) { return a.z < b.z; });
    return m;
}

// The first asset folder that has the font wins. The default path is returned without a check, and
// write copes with a font that fails to load.
std::string fontPath(const Engine& e, bool bold) {
    for (const auto& dir : e.assetDirs()) {
        auto p = dir / Font::fileName(bold);
        if (e.files().exists(p)) return p.string();
    }
    return Font::defaultPath(bold);
}

}  // namespace

CourseMap::CourseMap(std::string file) : file_(std::move(file)) {}
// Defined here, after Marks is complete, because destroying marks_ needs the full type.
CourseMap::~CourseMap() = default;

void CourseMap::physicsStep(Engine& e, float dt) {
    const wing* player = wing::obj.get();
    if (!player || dt <= 0) return;
    // The marks as the level starts: rings and markers hide once flown through.
    if (!marks_) marks_ = std::make_unique<Marks>(findMarks(e));
    const Vec3 p = player->transform().position();
    // This is the average speed over the step, climb and fall included, and 0 for the first
    // sample. A respawn shows up as a huge value: 50 m in a 0.02 s step reads as 2500 m/s, which
    // write takes as a break in the path. Steps without a player add no sample, so the next one
    // measures the whole gap against a single dt.
    const float speed = path_.empty() ? 0.0f : glm::length(p - path_.back().position) / dt;
    path_.push_back({p, speed});
}

// Returns an empty string on success, otherwise the message that App::runHeadless prints before it
// exits with 1.
std::string CourseMap::write(Engine& e) const {
    Terrain* terrain = e.findComponent<Terrain>();
    const Marks marks = marks_ ? *marks_ : findMarks(e);
    if (marks.rings.empty() && marks.finishes.empty()) return "no level is loaded (no rings and no finish to map)";

    // The region: every mark and the path, with ground round them.
    float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
    auto take = [&](const Vec3& p) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
    };
    for (const auto* list : {&marks.rings, &marks.stunts, &marks.saves, &marks.finishes, &marks.starts})
        for (const Vec3& p : *list) take(p);
    // Ramps count by their centres, with the padding leaving room for their extent. Grounds are
    // not taken at all, so a large meadow does not stretch the map; blend cuts it off at the edge.
    for (const auto& r : marks.ramps) take(r.centre);
    for (const Sample& s : path_) take(s.position);
    x0 -= kPad, x1 += kPad, z0 -= kPad, z1 += kPad;
    // A course 60 m across is 300 m with its padding; it is widened about its middle to 420 m, 60
    // m more on each side.
    if (x1 - x0 < kMinAcross) {
        const float mid = 0.5f * (x0 + x1);
        x0 = mid - kMinAcross / 2, x1 = mid + kMinAcross / 2;
    }
    // The padding alone makes the z span at least 240 m, so this never divides by zero. A span of
    // 3000 m gives 0.6 pixels a metre and the full 1800 pixels; 900 m would give 2, is held at 1.5
    // and comes out 1350 wide.
    const float ppm = std::min(1.5f, static_cast<float>(kMaxWidth) / (z1 - z0));  // pixels a metre
    const int width = static_cast<int>(std::ceil((z1 - z0) * ppm));
    const int mapHeight = static_cast<int>(std::ceil((x1 - x0) * ppm));
    Image img(width, mapHeight + kLegendHeight, {24, 26, 32, 255});
    Painter paint(img);
    // World (x, z) to the picture: z runs right, x runs down.
    auto px = [&](const Vec3& p) { return Vec2((p.z - z0) * ppm, (p.x - x0) * ppm); };

    // The ground: height colour, lit from the upper left, contours every 25 m.
    if (terrain) {
        const Heightfield& field = terrain->heightfield();
        const Vec3 origin = terrain->transform().position();
        auto height = [&](float x, float z) { return origin.y + field.heightAt(x - origin.x, z - origin.z); };
        // All heights are sampled before any colour is chosen, since colours need the lowest and
        // highest value, and slopes and contours need the neighbours.
        std::vector<float> h(static_cast<size_t>(width) * mapHeight);
        float lo = 1e30f, hi = -1e30f;
        for (int y = 0; y < mapHeight; ++y)
            for (int x = 0; x < width; ++x) {
                // The inverse of px, taken at the pixel's centre: rows give world x and columns
                // world z. At 0.5 pixels a metre, column 10 lies 10.5 / 0.5 = 21 m past z0.
                const float v = height(x0 + (static_cast<float>(y) + 0.5f) / ppm, z0 + (static_cast<float>(x) + 0.5f) / ppm);
                h[static_cast<size_t>(y) * width + x] = v;
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
        const Vec3 light = glm::normalize(Vec3(-1.0f, 1.6f, -0.8f));  // from the upper left of the picture
        const float step = 1.0f / ppm;
        for (int y = 0; y < mapHeight; ++y) {
            for (int x = 0; x < width; ++x) {
                // Clamped, so a border pixel uses itself in place of the neighbour it does not
                // have.
                auto at = [&](int xx, int yy) {
                    return h[static_cast<size_t>(std::clamp(yy, 0, mapHeight - 1)) * width + std::clamp(xx, 0, width - 1)];
                };
                const float v = at(x, y);
                const float dz = (at(x + 1, y) - at(x - 1, y)) / (2 * step);  // along the picture's x: world z
                const float dx = (at(x, y + 1) - at(x, y - 1)) / (2 * step);  // along the picture's y: world x
                // The upward normal of the height surface. Level ground gets a shade of about
                // 1.04, near its plain colour; a slope facing the light gets up to 1.2, and one
                // turned away stays at 0.45 rather than going black.
                const Vec3 n = glm::normalize(Vec3(-dx, 1.0f, -dz));
                const float shade = 0.45f + 0.75f * std::max(0.0f, glm::dot(n, light));
                // Relative to the heights in this region, so the same height can have another
                // colour on another level. Level terrain gives 0 and avoids dividing by zero. The
                // three bands share their end colours and so join without a step: 0.625 is halfway
                // through the middle one.
                const float t = hi > lo ? (v - lo) / (hi - lo) : 0.0f;
                RGB c = t < 0.45f ? mix({0.30f, 0.50f, 0.22f}, {0.52f, 0.55f, 0.30f}, t / 0.45f)
                        : t < 0.8f ? mix({0.52f, 0.55f, 0.30f}, {0.55f, 0.50f, 0.44f}, (t - 0.45f) / 0.35f)
                                   : mix({0.55f, 0.50f, 0.44f}, {0.92f, 0.93f, 0.95f}, (t - 0.8f) / 0.2f);
                c = {c.r * shade, c.g * shade, c.b * shade};
                // A pixel is darkened when its right or lower neighbour lies in another 25 m band:
                // 49 m is band 1 and 51 m is band 2.
                const bool contour = std::floor(v / 25.0f) != std::floor(at(x + 1, y) / 25.0f) ||
                                     std::floor(v / 25.0f) != std::floor(at(x, y + 1) / 25.0f);
                if (contour) c = {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f};
                img.set(x, y, rgba(c));
            }
        }
    }

    // Landing meadows and ramps.
    for (const auto& g : marks.grounds) {
        const Vec2 a = px(g.centre - g.size * 0.5f), b = px(g.centre + g.size * 0.5f);
        paint.rect(a.x, a.y, b.x, b.y, {0.45f, 0.72f, 0.35f}, 0.6f);
    }
    const RGB rampColour{1.0f, 0.55f, 0.1f};
    for (const auto& r : marks.ramps) {
        const Vec2 a = px(r.centre - r.size * 0.5f), b = px(r.centre + r.size * 0.5f);
        // Widens a ramp along the flight to 6 pixels: one that is 2 pixels long gets 2 more at
        // each end.
        const float grow = std::max(0.0f, 6.0f - std::abs(b.x - a.x)) * 0.5f;  // never thinner than a few pixels
        paint.rect(std::min(a.x, b.x) - grow, std::min(a.y, b.y), std::max(a.x, b.x) + grow, std::max(a.y, b.y), rampColour);
    }

    // The flown path, coloured by speed; jumps (a respawn) are not joined.
    // The colours span the flight's speeds (standing on the cliff and the odd extreme left out).
    std::vector<float> speeds;
    for (const Sample& s : path_)
        if (s.speed > 1.0f && s.speed < 300.0f) speeds.push_back(s.speed);
    std::sort(speeds.begin(), speeds.end());
    // Drops about 2% of the speeds at each end: of 200 sorted values, the ones at index 4 and 195
    // are used. With fewer than 50 values nothing is dropped.
    const float slow = speeds.empty() ? 0.0f : speeds[speeds.size() / 50];
    float fast = speeds.empty() ? 1.0f : speeds[speeds.size() - 1 - speeds.size() / 50];
    // Keeps the divisor below at 1 or more when the flight had an almost constant speed.
    if (fast <= slow + 1.0f) fast = slow + 1.0f;
    for (size_t i = 1; i < path_.size(); ++i) {
        if (path_[i].speed > 300.0f) continue;
        const Vec2 a = px(path_[i - 1].position), b = px(path_[i].position);
        // A segment takes the speed of its later sample, which was measured over that very step.
        // Speeds beyond slow and fast are clamped to the end colours.
        paint.line(a.x, a.y, b.x, b.y, 3.0f, speedColour((path_[i].speed - slow) / (fast - slow)));
    }

    const std::unique_ptr<Font> font = Font::load(e.files(), fontPath(e, true));
    const std::optional<GlyphAtlas> small = font ? std::optional<GlyphAtlas>(font->bake(15)) : std::nullopt;
    const std::optional<GlyphAtlas> big = font ? std::optional<GlyphAtlas>(font->bake(22)) : std::nullopt;
    // These point into the optionals above, which live until write returns. Null stands for no
    // font, and then the map is drawn without its words.
    const GlyphAtlas* smallA = small ? &*small : nullptr;
    const GlyphAtlas* bigA = big ? &*big : nullptr;

    const RGB ringColour{1.0f, 0.85f, 0.1f}, stuntColour{0.75f, 0.35f, 1.0f}, saveColour{0.2f, 0.9f, 1.0f};
    const RGB finishColour{1.0f, 1.0f, 1.0f}, startColour{1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < marks.rings.size(); ++i) {
        const Vec2 p = px(marks.rings[i]);
        // The dark ring spans radius 3.5 to 8.5 and the yellow one 4.5 to 7.5, which leaves a dark
        // pixel on both sides.
        paint.disc(p.x, p.y, 8.5f, {0.05f, 0.05f, 0.08f}, 5.0f, 0.8f);
        paint.disc(p.x, p.y, 7.5f, ringColour, 3.0f);
        // The marks were sorted by z, so i + 1 is the ring's place along the flight.
        paint.label(smallA, p.x - 4, p.y - 12, std::to_string(i + 1), ringColour);
    }
    for (const Vec3& s : marks.stunts) {
        const Vec2 p = px(s);
        paint.disc(p.x, p.y, 6.5f, {0.05f, 0.05f, 0.08f});
        paint.disc(p.x, p.y, 5.0f, stuntColour);
    }
    for (const Vec3& s : marks.saves) {
        const Vec2 p = px(s);
        paint.rect(p.x - 6.5f, p.y - 6.5f, p.x + 6.5f, p.y + 6.5f, {0.05f, 0.05f, 0.08f});
        paint.rect(p.x - 5, p.y - 5, p.x + 5, p.y + 5, saveColour);
    }
    // Each gate is two columns of eight 4-pixel squares centred on the finish. k starts below
    // zero, where an odd sum has remainder -1 in C++, so the test is against 0 and not 1.
    for (const Vec3& f : marks.finishes) {
        const Vec2 p = px(f);
        // A chequered gate across the flight.
        for (int k = -4; k < 4; ++k)
            for (int side = 0; side < 2; ++side)
                paint.rect(p.x - 4 + side * 4.0f, p.y + k * 4.0f, p.x + side * 4.0f, p.y + (k + 1) * 4.0f,
                           (k + side) % 2 == 0 ? finishColour : RGB{0.1f, 0.1f, 0.1f});
    }
    for (const Vec3& s : marks.starts) {
        const Vec2 p = px(s);
        for (int k = 0; k < 12; ++k)  // a triangle pointing along the flight
            paint.rect(p.x - 6 + k, p.y - (12 - k) * 0.5f, p.x - 5 + k, p.y + (12 - k) * 0.5f, startColour);
    }

    // The legend under the map.
    const float base = static_cast<float>(mapHeight);
    paint.rect(0, base, static_cast<float>(width), base + kLegendHeight, {0.09f, 0.10f, 0.13f});
    float x = 16;
    x = paint.text(bigA, x, base + 32, "Level " + std::to_string(MenuValues::Levelselected), {1, 1, 1}) + 24;
    // Draws a symbol, writes its name and moves x past both, so the order of the calls is the
    // order from left to right. Without a font x still advances by 40, and the symbols stay apart.
    auto key = [&](auto draw, const std::string& name) {
        draw(x + 8, base + 26);
        x = paint.text(smallA, x + 22, base + 32, name, {0.9f, 0.9f, 0.9f}) + 18;
    };
    key([&](float cx, float cy) { paint.disc(cx, cy, 7.5f, ringColour, 3.0f); }, "ring");
    key([&](float cx, float cy) { paint.disc(cx, cy, 5.0f, stuntColour); }, "stunt marker");
    key([&](float cx, float cy) { paint.rect(cx - 5, cy - 5, cx + 5, cy + 5, saveColour); }, "save point");
    key([&](float cx, float cy) { paint.rect(cx - 7, cy - 3, cx + 7, cy + 3, rampColour); }, "ramp");
    key([&](float cx, float cy) {
        for (int k = -2; k < 2; ++k)
            for (int side = 0; side < 2; ++side)
                paint.rect(cx - 4 + side * 4.0f, cy + k * 4.0f, cx + side * 4.0f, cy + (k + 1) * 4.0f,
                           (k + side) % 2 == 0 ? finishColour : RGB{0.1f, 0.1f, 0.1f});
    }, "finish");
    key([&](float cx, float cy) {
        for (int k = 0; k < 12; ++k) paint.rect(cx - 6 + k, cy - (12 - k) * 0.5f, cx - 5 + k, cy + (12 - k) * 0.5f, startColour);
    }, "start");

    char scale[64];
    std::snprintf(scale, sizeof scale, "%.0f m", 200.0);
    {
        // The bar's length follows the map's scale: at 0.6 pixels a metre, 200 m is 120 pixels.
        const float y = base + 66, len = 200.0f * ppm;
        paint.rect(16, y - 3, 16 + len, y, {1, 1, 1});
        paint.rect(16, y - 9, 18, y, {1, 1, 1});
        paint.rect(14 + len, y - 9, 16 + len, y, {1, 1, 1});
        paint.text(smallA, 24 + len, y + 2, scale, {0.9f, 0.9f, 0.9f});
    }
    // One sample makes no line, so a map without a flight gets no speed legend.
    if (path_.size() > 1) {
        // Speed legend: the colour bar with its ends in km/h.
        const float bx = std::max(260.0f, static_cast<float>(width) - 380.0f), by = base + 56, bw = 220;
        paint.text(smallA, bx, by - 12, "flown path, speed", {0.9f, 0.9f, 0.9f});
        // Uses the same colour function as the path, with the bar's left end standing for slow and
        // its right end for fast.
        for (int i = 0; i < static_cast<int>(bw); ++i)
            paint.rect(bx + static_cast<float>(i), by, bx + static_cast<float>(i) + 1, by + 12,
                       speedColour(static_cast<float>(i) / bw));
        char lo[32], hi[32];
        // Speeds are in metres a second, and 3.6 turns them into km/h: 50 becomes 180.
        std::snprintf(lo, sizeof lo, "%.0f", static_cast<double>(slow * 3.6f));
        std::snprintf(hi, sizeof hi, "%.0f km/h", static_cast<double>(fast * 3.6f));
        paint.text(smallA, bx, by + 30, lo, {0.9f, 0.9f, 0.9f});
        paint.text(smallA, bx + bw - 40, by + 30, hi, {0.9f, 0.9f, 0.9f});
    }

    if (!img.writePng(file_)) return "--course-map: cannot write " + file_;
    return "";
}

}  // namespace ws
