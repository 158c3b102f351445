/*
 * Draws UI sprites mostly by evaluating a signed distance function at every pixel. generate()
 * picks a shape by name, usually a lambda built from the primitives below, and render() samples it
 * and turns distance into coverage. Shapes combine by min (union) and max (overlap or cut), so
 * they must share one sign rule and, for even edges, one scale. A new sprite needs an entry in
 * names() as well as a branch in generate().
 */
#include "engine/render/SpriteGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace ws {

namespace {

using glm::vec2;
constexpr float kPi = 3.14159265f;

// Signed distances in the sprite's own frame: [-1, 1] on both axes, y up; negative inside.
float circle(vec2 p, float r) { return glm::length(p) - r; }

// Shrinks the box by r, measures to that and takes r off again, which rounds the corners without
// growing the box. The first term is the distance outside, the second the negative depth inside;
// one of them is zero.
float roundBox(vec2 p, vec2 half, float r) {
    vec2 q = glm::abs(p) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float box(vec2 p, vec2 centre, vec2 half) { return roundBox(p - centre, half, 0); }

// Projects p onto the line and clamps to its ends, which gives round caps. width is measured to
// each side, so 0.05 draws a stroke 0.1 thick. a and b must differ, as their squared distance is a
// divisor.
float segment(vec2 p, vec2 a, vec2 b, float width) {
    vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// every edge crossed by a level ray from p, so an odd number of crossings means inside. The points
// may run either way round, but v must not be empty.
float polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        vec2 e = v[j] - v[i], w = p - v[i];
        vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The lower end of an edge counts and the upper does not, so a corner exactly level with p
        // is not counted twice where the outline passes through it, and level edges are never
        // crossings.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A band of a ring between two angles (radians, counter-clockwise from +x).
float arc(vec2 p, float radius, float width, float from, float to) {
    // atan2 gives -pi to pi and the loop only adds turns, so from must be at least -pi.
    // icon_restart runs from 2.07 to 7.65: a point at angle 0 becomes 6.28 and is on the band, one
    // straight up becomes 7.85 and falls in the gap.
    float a = std::atan2(p.y, p.x);
    while (a < from) a += 2 * kPi;
    float ring = std::abs(glm::length(p) - radius) - width;
    if (a <= to) return ring;
    // In the gap the nearest part is one of the two ends, each closed with a round cap of radius
    // width.
    vec2 e0{std::cos(from) * radius, std::sin(from) * radius}, e1{std::cos(to) * radius, std::sin(to) * radius};
    return std::min(glm::length(p - e0), glm::length(p - e1)) - width;
}

float unite(float a, float b) { return std::min(a, b); }
float subtract(float a, float b) { return std::max(a, -b); }

// Outer and inner corners alternate, the first straight up: five points give ten corners, 36
// degrees apart.
std::vector<vec2> starPoints(int points, float outer, float inner) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = kPi / 2 + kPi * static_cast<float>(i) / points;
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return v;
}

float speaker(vec2 p) {
    return polygon(p, {{-0.75f, -0.28f}, {-0.4f, -0.28f}, {0.05f, -0.7f}, {0.05f, 0.7f}, {-0.4f, 0.28f}, {-0.75f, 0.28f}});
}

// Renders a shape of `size` pixels; `shade` may vary the grey and alpha inside.
Image render(int size, const std::function<float(vec2)>& sdf,
             const std::function<Rgba8(vec2, float coverage)>& shade = nullptr) {
    Image img(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres and flips y, since row 0 is the top of the picture. At size
            // 128 a pixel is 0.015625 wide and the first sample is (-0.992, 0.992).
            vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * pixel};
            // The edge fades over one pixel: coverage is 1 half a pixel inside, 0.5 on the outline
            // and 0 half a pixel outside. This needs an sdf that grows by about 1 per unit; a
            // steeper one gives a harder edge.
            float coverage = std::clamp(0.5f - sdf(p) / pixel, 0.0f, 1.0f);
            // shade also runs for pixels with no coverage and its result is stored as it is, so it
            // has to work coverage into the alpha itself.
            if (shade) {
                img.set(x, y, shade(p, coverage));
            } else {
                img.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(coverage * 255.0f + 0.5f)});
            }
        }
    }
    return img;
}

// A flyer seen from above, arms and legs spread: head, arm wings to the hands, the leg wing to the feet.
float flyer(vec2 p) {
    float suit = polygon(p, {{0, 0.58f}, {0.22f, 0.52f}, {0.95f, 0.30f}, {0.90f, 0.17f}, {0.32f, -0.18f},
                             {0.30f, -0.88f}, {0.12f, -0.93f}, {0, -0.78f}, {-0.12f, -0.93f}, {-0.30f, -0.88f},
                             {-0.32f, -0.18f}, {-0.90f, 0.17f}, {-0.95f, 0.30f}, {-0.22f, 0.52f}});
    return unite(suit, circle(p - vec2(0, 0.72f), 0.14f));
}

float fract(float x) { return x - std::floor(x); }

// Each suit's pattern as a shape of its own, cut to the flyer: the card lays it, in the suit's
// accent, over the flyer in the suit's body colour.
std::optional<std::function<float(vec2)>> suitPattern(std::string_view name) {
    if (name == "suit_stripes") {
        return [](vec2 p) {
            vec2 q{std::abs(p.x), p.y};
            float arms = segment(q, {0.2f, 0.43f}, {0.9f, 0.24f}, 0.05f);
            float legs = segment(q, {0.1f, -0.2f}, {0.2f, -0.85f}, 0.045f);
            return unite(arms, legs);
        };
    }
    if (name == "suit_chevrons") {
        // The pattern repeats 2.6 times per unit of height and covers 0.34 of each repeat; the |x|
        // term lowers the bands to both sides of the centre line. Dividing by 2.6 brings the
        // distance back to sprite units, which render() needs for its one-pixel edge.
        return [](vec2 p) { return (std::abs(fract((p.y + std::abs(p.x) * 0.7f) * 2.6f) - 0.5f) - 0.17f) / 2.6f; };
    }
    if (name == "suit_bands") {
        return [](vec2 p) { return (std::abs(fract(p.y * 2.2f + 0.25f) - 0.5f) - 0.19f) / 2.2f; };
    }
    if (name == "suit_fade") {
        // Dithered towards the feet: dots that grow from nothing at the chest to touching at the feet.
        return [](vec2 p) {
            const float cell = 0.11f;
            vec2 c{fract(p.x / cell) - 0.5f, fract(p.y / cell) - 0.5f};
            // Radius in cells: 0 at y = 0.35, 0.31 at y = -0.25 and 0.62 at y = -0.85. Past 0.5
            // the dots of neighbouring cells overlap.
            float r = std::clamp((0.35f - p.y) / 1.2f, 0.0f, 1.0f) * 0.62f;
            return (glm::length(c) - r) * cell;
        };
    }
    if (name == "suit_stars") {
        return [](vec2 p) {
            static const vec2 at[] = {{-0.62f, 0.22f}, {0.62f, 0.22f}, {-0.3f, 0.3f}, {0.3f, 0.3f},
                                      {0, 0.1f},       {-0.16f, -0.5f}, {0.16f, -0.5f}, {0, -0.2f}};
            static const std::vector<vec2> star = starPoints(5, 0.1f, 0.045f);
            float d = 1e9f;
            for (vec2 c : at) d = std::min(d, polygon(p - c, star));
            return d;
        };
    }
    return std::nullopt;
}

}  // namespace

// SpriteAtlas::build() packs just these names and skips one that generate() does not know, so a
// misspelt entry goes missing without a message.
const std::vector<std::string_view>& SpriteGenerator::names() {
    static const std::vector<std::string_view> list = {
        "white", "circle", "ring", "rounded_rect", "joystick_base", "joystick_knob", "arrow", "star",
        "icon_pause", "icon_play", "icon_restart", "icon_home", "icon_sound", "icon_mute",
        "icon_settings", "icon_close", "icon_check", "icon_lock", "icon_boost", "suit_body", "suit_stripes",
        "suit_chevrons", "suit_bands", "suit_fade", "suit_stars"};
    return list;
}

std::optional<GeneratedSprite> SpriteGenerator::generate(std::string_view name) {
    const int n = 128;
    if (name == "white") return GeneratedSprite{Image(8, 8, {255, 255, 255, 255}), 0};
    if (name == "circle") return GeneratedSprite{render(n, [](vec2 p) { return circle(p, 0.96f); }), 0};
    if (name == "ring") {
        return GeneratedSprite{render(n, [](vec2 p) { return std::abs(glm::length(p) - 0.86f) - 0.1f; }), 0};
    }
    if (name == "rounded_rect") {
        // Corner radius 0.4 of the half size: 26 px; the slice border keeps the whole corner.
        return GeneratedSprite{render(n, [](vec2 p) { return roundBox(p, {0.98f, 0.98f}, 0.4f); }), 32};
    }
    if (name == "joystick_base") {
        return GeneratedSprite{
            render(256, [](vec2 p) { return circle(p, 0.97f); },
                   [](vec2 p, float cov) {
                       // Alpha is 0.28 on the disc and 0.88 on the rim, between radius 0.87 and
                       // 0.97: 71 and 224 of 255.
                       float rim = std::abs(glm::length(p) - 0.92f) < 0.05f ? 1.0f : 0.0f;
                       float a = cov * (0.28f + 0.6f * rim);
                       return Rgba8{255, 255, 255, static_cast<std::uint8_t>(a * 255.0f + 0.5f)};
                   }),
            0};
    }
    if (name == "joystick_knob") {
        return GeneratedSprite{
            render(n, [](vec2 p) { return circle(p, 0.95f); },
                   [](vec2 p, float cov) {
                       // Lit from above: lighter top, a darker rim.
                       float r = glm::length(p);
                       float g = 0.82f + 0.18f * std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f);
                       if (r > 0.8f) g *= 0.78f;
                       auto v = static_cast<std::uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255.0f + 0.5f);
                       return Rgba8{v, v, v, static_cast<std::uint8_t>(cov * 255.0f + 0.5f)};
                   }),
            0};
    }
    if (name == "arrow") {
        return GeneratedSprite{render(n, [](vec2 p) {
            float head = polygon(p, {{0, 0.95f}, {-0.72f, 0.12f}, {0.72f, 0.12f}});
            return unite(head, box(p, {0, -0.38f}, {0.24f, 0.55f}));
        }), 0};
    }
    if (name == "star") {
        auto pts = starPoints(5, 0.98f, 0.42f);
        // Moving the sample up by 0.06 moves the star down: its top goes from 0.98 to 0.92 and its
        // lower tips from -0.79 to -0.85, which evens the margins.
        return GeneratedSprite{render(n, [pts](vec2 p) { return polygon(p + vec2(0, 0.06f), pts); }), 0};
    }
    if (name == "icon_pause") {
        return GeneratedSprite{render(n, [](vec2 p) {
            return unite(box(p, {-0.33f, 0}, {0.16f, 0.7f}), box(p, {0.33f, 0}, {0.16f, 0.7f}));
        }), 0};
    }
    if (name == "icon_play") {
        return GeneratedSprite{render(n, [](vec2 p) { return polygon(p, {{-0.5f, -0.75f}, {-0.5f, 0.75f}, {0.78f, 0}}); }), 0};
    }
    if (name == "icon_restart") {
        return GeneratedSprite{render(n, [](vec2 p) {
            float ring = arc(p, 0.62f, 0.1f, kPi * 0.5f + 0.5f, kPi * 2.5f - 0.2f);
            // Arrow head at the open end, pointing along the turn.
            float head = polygon(p, {{0.02f, 0.92f}, {0.02f, 0.32f}, {-0.42f, 0.62f}});
            return unite(ring, head);
        }), 0};
    }
    if (name == "icon_home") {
        return GeneratedSprite{render(n, [](vec2 p) {
            float roof = polygon(p, {{0, 0.85f}, {-0.85f, 0.05f}, {0.85f, 0.05f}});
            float walls = box(p, {0, -0.38f}, {0.55f, 0.45f});
            // The door reaches down to -0.85, just past the walls' -0.83, so the cut is open at
            // the bottom.
            float door = box(p, {0, -0.55f}, {0.15f, 0.3f});
            return subtract(unite(roof, walls), door);
        }), 0};
    }
    if (name == "icon_sound") {
        return GeneratedSprite{render(n, [](vec2 p) {
            float waves = unite(arc(p - vec2(0.0f, 0), 0.38f, 0.07f, -0.8f, 0.8f),
                                arc(p - vec2(0.0f, 0), 0.7f, 0.07f, -0.8f, 0.8f));
            return unite(speaker(p), waves);
        }), 0};
    }
    if (name == "icon_mute") {
        return GeneratedSprite{render(n, [](vec2 p) {
            float cross = unite(segment(p, {0.3f, -0.3f}, {0.8f, 0.3f}, 0.07f),
                                segment(p, {0.3f, 0.3f}, {0.8f, -0.3f}, 0.07f));
            return unite(speaker(p), cross);
        }), 0};
    }
    if (name == "icon_settings") {
        return GeneratedSprite{render(n, [](vec2 p) {
            float a = std::atan2(p.y, p.x);
            // Eight teeth: scaling the cosine by 3 and clamping it flattens tips and gaps, with
            // the radius going between 0.56 and 0.84.
            float teeth = std::clamp(std::cos(a * 8) * 3.0f, -1.0f, 1.0f);
            float gear = glm::length(p) - (0.7f + 0.14f * teeth);
            return subtract(gear, circle(p, 0.3f));
        }), 0};
    }
    if (name == "icon_close") {
        return GeneratedSprite{render(n, [](vec2 p) {
            return unite(segment(p, {-0.65f, -0.65f}, {0.65f, 0.65f}, 0.13f),
                         segment(p, {-0.65f, 0.65f}, {0.65f, -0.65f}, 0.13f));
        }), 0};
    }
    if (name == "icon_check") {
        return GeneratedSprite{render(n, [](vec2 p) {
            return unite(segment(p, {-0.7f, 0.0f}, {-0.2f, -0.5f}, 0.13f),
                         segment(p, {-0.2f, -0.5f}, {0.75f, 0.6f}, 0.13f));
        }), 0};
    }
    if (name == "icon_lock") {
        return GeneratedSprite{render(n, [](vec2 p) {
            float body = roundBox(p - vec2(0, -0.3f), {0.62f, 0.5f}, 0.1f);
            float shackle = arc(p - vec2(0, 0.2f), 0.38f, 0.1f, 0.0f, kPi);
            float legs = unite(box(p, {-0.38f, 0.15f}, {0.1f, 0.1f}), box(p, {0.38f, 0.15f}, {0.1f, 0.1f}));
            float keyhole = circle(p - vec2(0, -0.25f), 0.12f);
            return subtract(unite(body, unite(shackle, legs)), keyhole);
        }), 0};
    }
    if (name == "icon_boost") {
        return GeneratedSprite{render(n, [](vec2 p) {
            auto chevron = [&](float y) {
                return unite(segment(p, {-0.6f, y - 0.3f}, {0, y + 0.25f}, 0.12f),
                             segment(p, {0, y + 0.25f}, {0.6f, y - 0.3f}, 0.12f));
            };
            return unite(chevron(0.3f), chevron(-0.35f));
        }), 0};
    }
    if (name == "suit_body") return GeneratedSprite{render(n, flyer), 0};
    if (auto pattern = suitPattern(name)) {
        // max keeps the points inside both shapes, which cuts the pattern to the very outline of
        // suit_body, so the two sprites line up when laid over each other.
        return GeneratedSprite{render(n, [pattern = *pattern](vec2 p) { return std::max(flyer(p), pattern(p)); }), 0};
    }
    return std::nullopt;
}

}  // namespace ws
