#include "engine/render/PropMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Facets.h"
#include "engine/render/ProceduralMesh.h"

namespace ws::procedural {
namespace {

constexpr float kTau = 6.28318531f;

MeshData peak(std::uint32_t seed, int detail) {
    Dice dice(seed);
    MeshData m;
    const bool fine = detail <= 0;
    const int rings = fine ? 8 : 4, segments = fine ? 28 : 12;
    const float p1 = dice.range(0, kTau), p2 = dice.range(0, kTau), p3 = dice.range(0, kTau);
    // Ridges run down from the top where |sin| peaks; the outline is not round.
    auto height = [&](float r, float a) {
        const float ridge = 0.55f * std::abs(std::sin(1.5f * a + p1)) + 0.45f * std::abs(std::sin(2.5f * a + p2));
        return std::pow(1.0f - r, 1.35f) * (0.75f + 0.5f * ridge * r);
    };
    std::vector<glm::vec3> grid;
    for (int j = 1; j <= rings; ++j) {
        const float r = static_cast<float>(j) / static_cast<float>(rings);
        for (int i = 0; i < segments; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const float reach = 0.5f * r * (0.86f + 0.14f * std::sin(2.0f * a + p3));
            const float y = j == rings ? 0.0f : height(r, a) + dice.range(-0.025f, 0.025f) * (1.0f - r);
            grid.push_back({std::cos(a) * reach, y, std::sin(a) * reach});
        }
    }
    // The top a little over its first ring, then all heights scaled so that it stands one unit tall.
    float crest = 0;
    for (int i = 0; i < segments; ++i) crest = std::max(crest, grid[static_cast<size_t>(i)].y);
    crest += 0.06f;
    for (glm::vec3& p : grid) p.y /= crest;
    const glm::vec3 apex{dice.range(-0.02f, 0.02f), 1.0f, dice.range(-0.02f, 0.02f)};
    auto at = [&](int i, int j) { return j == 0 ? apex : grid[static_cast<size_t>((j - 1) * segments + i % segments)]; };
    const glm::vec3 snow{0.95f, 0.96f, 1.0f}, rock{0.56f, 0.55f, 0.54f}, forest{0.26f, 0.34f, 0.22f};
    auto paint = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 mid = (a + b + c) / 3.0f;
        const float up = std::abs(glm::normalize(glm::cross(b - a, c - a)).y);
        const float wave = 0.07f * std::sin(std::atan2(mid.z, mid.x) * 5.0f + p2);
        glm::vec3 rgb = rock * (0.85f + 0.3f * mid.y);
        if (mid.y > 0.55f + wave && up > 0.25f) rgb = snow;
        else if (mid.y < 0.16f + wave && up > 0.55f) rgb = forest;
        facet(m, a, b, c, shade(rgb, dice, 0.06f), {0, mid.y * 0.5f, 0});
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            if (j == 0) {
                paint(apex, at(i, 1), at(i + 1, 1));
                continue;
            }
            paint(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            paint(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return m;
}

// The menu's rock spur, in metres: a prow of limestone beds, each a little wider and
// rougher than the one above, so their rims stand out as ledges and their faces break.
// It leans back (toward -z) as it goes down, into the mountain behind it.
constexpr float kSpurDepth = 150.0f;

MeshData spur(int detail) {
    Dice dice(307);
    MeshData m;
    const bool fine = detail <= 0;
    const int sides = fine ? 22 : 11;
    // Bed tops, metres under the top: thin beds up where the camera is close.
    const std::vector<float> beds = fine ? std::vector<float>{0, 2.2f, 4.8f, 8, 12, 17, 23, 30, 38, 48, 60, 74, 90, 108, 128, kSpurDepth}
                                         : std::vector<float>{0, 4.8f, 12, 23, 38, 60, 90, kSpurDepth};
    const int count = static_cast<int>(beds.size()) - 1;
    auto centre = [](float d) { return glm::vec2(0.03f * d, -0.1f * d - 0.0004f * d * d); };
    // The outline at depth d, pushed out by `k` (1 is the plain outline).
    auto outline = [&](int side, float d, float k) {
        const float a = kTau * (static_cast<float>(side) + 0.5f) / static_cast<float>(sides);
        const float s = std::sin(a), c = std::cos(a);
        const float rx = 2.7f + 0.1f * d + 0.0016f * d * d;
        const float rz = c > 0 ? 1.9f + 0.06f * d : 3.4f + 0.14f * d + 0.0006f * d * d;
        // Ridges and gullies running down the whole spur, so it is no round tower; they
        // deepen toward the foot.
        const float lobes = 1.0f + (0.1f + 0.12f * d / kSpurDepth) * std::sin(2.0f * a + 0.7f) +
                            (0.06f + 0.1f * d / kSpurDepth) * std::sin(3.0f * a + 2.1f);
        return centre(d) + glm::vec2(s * rx, c * rz) * k * lobes;
    };
    // Each bed's own roughness, side by side: how far its rims stand out.
    std::vector<float> rough(static_cast<size_t>(count * sides));
    std::vector<float> swell(static_cast<size_t>(count));
    for (int b = 0; b < count; ++b) {
        // Hard beds stand out, soft ones between them weather back.
        swell[static_cast<size_t>(b)] = b == 0 ? 0.0f : 0.1f * static_cast<float>(b % 2) + dice.range(-0.03f, 0.07f);
        for (int i = 0; i < sides; ++i) rough[static_cast<size_t>(b * sides + i)] = dice.range(-0.08f, 0.12f);
    }
    std::vector<float> bulge(rough.size()), lift(rough.size());
    for (size_t e = 0; e < rough.size(); ++e) {
        bulge[e] = dice.range(-0.06f, 0.1f);
        lift[e] = dice.range(-0.15f, 0.15f);
    }
    // The top's rim is worn round: it dips a little under the flat where the character stands.
    std::vector<float> dip(static_cast<size_t>(sides));
    for (float& d : dip) d = dice.range(0.12f, 0.45f);
    auto rim = [&](int i) { return dip[static_cast<size_t>(i % sides)]; };
    auto k = [&](int b, int i) { return 1.0f + swell[static_cast<size_t>(b)] + rough[static_cast<size_t>(b * sides + (i % sides))]; };
    const glm::vec3 stone{0.7f, 0.69f, 0.65f}, moss{0.5f, 0.54f, 0.38f};
    auto tone = [&](int bed, float d) {
        std::uint32_t h = static_cast<std::uint32_t>(bed + 7) * 0x9E3779B1u;
        h ^= h >> 15;
        h *= 0x85EBCA77u;
        h ^= h >> 13;
        const float beds01 = (bed % 2 ? 0.9f : 0.78f) + 0.22f * static_cast<float>(h & 0xFFFF) / 65535.0f;
        return stone * beds01 * (1.0f - 0.3f * d / kSpurDepth);
    };
    auto at = [](glm::vec2 p, float d) { return glm::vec3(p.x, -d, p.y); };
    for (int b = 0; b < count; ++b) {
        const float top = beds[static_cast<size_t>(b)], bottom = beds[static_cast<size_t>(b + 1)];
        const float mid = 0.5f * (top + bottom), thick = bottom - top;
        const glm::vec3 axis = at(centre(mid), mid);
        for (int i = 0; i < sides; ++i) {
            // The face: rim, a broken middle, foot (a little wider: the beds are battered).
            const glm::vec3 t0 = at(outline(i, top, k(b, i)), b == 0 ? rim(i) : top);
            const glm::vec3 t1 = at(outline(i + 1, top, k(b, i + 1)), b == 0 ? rim(i + 1) : top);
            const glm::vec3 f0 = at(outline(i, bottom, k(b, i) - 0.03f), bottom);
            const glm::vec3 f1 = at(outline(i + 1, bottom, k(b, i + 1) - 0.03f), bottom);
            const glm::vec3 inside{axis.x, 0, axis.z};
            auto in = [&](const glm::vec3& p) { return glm::vec3(inside.x, p.y, inside.z); };
            const glm::vec4 c = shade(tone(b, mid), dice, 0.06f);
            if (fine) {
                // The broken middle of each edge, shared by the faces on either side of it.
                auto middle = [&](int e, glm::vec3 a, glm::vec3 f) {
                    const float out = bulge[static_cast<size_t>(b * sides + e % sides)];
                    const glm::vec3 p = (a + f) * 0.5f + glm::vec3(0, lift[static_cast<size_t>(b * sides + e % sides)] * thick, 0);
                    const glm::vec3 away = p - in(p);
                    return p + away / std::max(glm::length(away), 1e-3f) * out * thick;
                };
                const glm::vec3 m0 = middle(i, t0, f0), m1 = middle(i + 1, t1, f1);
                facet(m, t0, t1, m1, c, in(m1));
                facet(m, t0, m1, m0, c * glm::vec4(0.95f, 0.95f, 0.95f, 1), in(m0));
                facet(m, m0, m1, f1, c * glm::vec4(0.9f, 0.9f, 0.9f, 1), in(f1));
                facet(m, m0, f1, f0, c * glm::vec4(0.87f, 0.87f, 0.87f, 1), in(f0));
            } else {
                facetQuad(m, t0, t1, f1, f0, c, in((t0 + f1) * 0.5f));
            }
            // Between this bed's foot and the next one's rim: where the next stands out, a
            // ledge (mossy, seen from above); where it is set back, this foot's underside.
            // A rim may do both along one side, so both faces are drawn.
            if (b + 1 < count) {
                const glm::vec3 n0 = at(outline(i, bottom, k(b + 1, i)), bottom);
                const glm::vec3 n1 = at(outline(i + 1, bottom, k(b + 1, i + 1)), bottom);
                const glm::vec3 hub = (f0 + f1 + n0 + n1) * 0.25f;
                const glm::vec4 ledge = shade(glm::mix(tone(b + 1, bottom), moss, 0.45f) * 1.08f, dice, 0.08f);
                const glm::vec4 under = shade(tone(b, bottom) * 0.6f, dice, 0.05f);
                for (float up : {1.0f, -1.0f}) {
                    const glm::vec3 inside = hub - glm::vec3(0, up, 0);
                    facet(m, f0, f1, n1, up > 0 ? ledge : under, inside);
                    facet(m, f0, n1, n0, up > 0 ? ledge : under, inside);
                }
            }
        }
    }
    // The top, where the character stands: flat in the middle, in weathered facets of uneven
    // size, its rim worn down.
    const glm::vec3 hub{0, 0, -0.6f};
    const glm::vec3 weathered{0.64f, 0.63f, 0.58f};
    std::vector<glm::vec3> inner(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 a = at(outline(i, 0, k(0, i)), 0);
        inner[static_cast<size_t>(i)] = glm::mix(hub, a, dice.range(0.45f, 0.75f));
    }
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 a = at(outline(i, 0, k(0, i)), rim(i)), b = at(outline(i + 1, 0, k(0, i + 1)), rim(i + 1));
        const glm::vec3 ma = inner[static_cast<size_t>(i)], mb = inner[static_cast<size_t>((i + 1) % sides)];
        const glm::vec3 below{0, -1, 0};
        facet(m, hub, ma, mb, shade(weathered, dice, 0.1f), below);
        facet(m, ma, a, b, shade(weathered * 0.93f, dice, 0.12f), below);
        facet(m, ma, b, mb, shade(weathered * 0.97f, dice, 0.12f), below);
    }
    return m;
}

// A square beam from a to b, `thick` metres across.
void beam(MeshData& m, glm::vec3 a, glm::vec3 b, float thick, glm::vec4 color) {
    const glm::vec3 d = glm::normalize(b - a);
    const glm::vec3 u = glm::normalize(glm::cross(d, std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0))) *
                        (thick * 0.5f);
    const glm::vec3 v = glm::normalize(glm::cross(d, u)) * (thick * 0.5f);
    const glm::vec3 corner[4] = {u + v, u - v, -u - v, -u + v};
    const glm::vec3 mid = (a + b) * 0.5f;
    for (int k = 0; k < 4; ++k) {
        const glm::vec3 c0 = corner[k], c1 = corner[(k + 1) % 4];
        facetQuad(m, a + c0, a + c1, b + c1, b + c0, color, mid);
    }
}

// Planned in metres, then squeezed into the unit box content scales back out.
void toUnit(MeshData& m, glm::vec3 size, float yOffset) {
    for (MeshVertex& v : m.vertices) {
        v.position = v.position / size + glm::vec3(0, yOffset, 0);
        v.normal = glm::normalize(v.normal * size);
    }
}

MeshData pylon(int detail) {
    MeshData m;
    const float w = 10, h = 120, top = 1.5f;
    const glm::vec4 steel(1), brace(0.85f, 0.85f, 0.88f, 1);
    auto leg = [&](int k, float y) {
        const float sx = (k == 0 || k == 3) ? -1.0f : 1.0f, sz = k < 2 ? -1.0f : 1.0f;
        const float half = w / 2 + (top - w / 2) * y / h;
        return glm::vec3(sx * half, y, sz * half);
    };
    for (int k = 0; k < 4; ++k) beam(m, leg(k, 0.4f), leg(k, h - 0.4f), 0.6f, steel);
    const int levels = detail <= 0 ? 10 : 5;
    for (int l = 0; l < levels; ++l) {
        const float y0 = 0.4f + (h - 2.0f) * static_cast<float>(l) / levels, y1 = 0.4f + (h - 2.0f) * static_cast<float>(l + 1) / levels;
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            beam(m, leg(k, y1), leg(n, y1), 0.35f, brace);
            if (detail <= 0) {
                beam(m, leg(k, y0), leg(n, y1), 0.25f, brace);
                beam(m, leg(n, y0), leg(k, y1), 0.25f, brace);
            }
        }
    }
    // The arm the cable runs over, and its two sheaves.
    beam(m, {-6, h - 1, 0}, {6, h - 1, 0}, 0.8f, steel);
    for (float x : {-5.5f, 5.5f}) facetBox(m, {x - 0.4f, h - 1.6f, -0.6f}, {x + 0.4f, h - 0.4f, 0.6f}, brace);
    toUnit(m, {w, h, w}, -0.5f);
    return m;
}

MeshData gondola(int detail) {
    MeshData m;
    const glm::vec4 body(1), glass(0.22f, 0.26f, 0.34f, 1), roof(1.25f, 1.25f, 1.25f, 1), metal(0.5f, 0.5f, 0.55f, 1);
    const float hx = 1.5f, hz = 1.1f;
    facetBox(m, {-hx, -2.4f, -hz}, {hx, -1.5f, hz}, body);
    facetBox(m, {-hx + 0.08f, -1.5f, -hz + 0.08f}, {hx - 0.08f, -0.55f, hz - 0.08f}, glass);
    if (detail <= 0) {
        for (float x : {-hx, hx - 0.16f})
            for (float z : {-hz, hz - 0.16f}) facetBox(m, {x, -1.5f, z}, {x + 0.16f, -0.55f, z + 0.16f}, body);
    }
    facetBox(m, {-hx, -0.55f, -hz}, {hx, -0.25f, hz}, body);
    facetBox(m, {-hx - 0.1f, -0.25f, -hz - 0.1f}, {hx + 0.1f, -0.05f, hz + 0.1f}, roof);
    // The hanger up to the grip on the cable.
    beam(m, {0, -0.05f, 0}, {0, 0.95f, 0}, 0.18f, metal);
    facetBox(m, {-0.5f, 0.9f, -0.2f}, {0.5f, 1.2f, 0.2f}, metal);
    toUnit(m, {3.0f, 2.4f, 2.2f}, 0.0f);
    return m;
}

MeshData canopy(int detail) {
    MeshData m;
    const int cells = 7, per = detail <= 0 ? 3 : 1, columns = cells * per, rows = detail <= 0 ? 6 : 3;
    const float spread = 0.9f;
    auto base = [&](float s) {  // s in [-1, 1] across the span
        const float a = s * spread;
        return glm::vec3(0.34f * std::sin(a) / std::sin(spread), 0.3f - 0.7f * (1.0f - std::cos(a)) / (1.0f - std::cos(spread)), 0);
    };
    auto outward = [&](float s) {
        const float a = s * spread;
        return glm::vec3(std::sin(a), std::cos(a), 0);
    };
    auto thick = [&](float t) { return 0.18f * (1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f)); };
    auto point = [&](int i, int j, float side) {
        const float s = 2.0f * static_cast<float>(i) / columns - 1.0f, t = static_cast<float>(j) / rows;
        return base(s) + outward(s) * (side > 0 ? thick(t) : -0.3f * thick(t)) + glm::vec3(0, 0, t - 0.5f);
    };
    for (int i = 0; i < columns; ++i) {
        const int cell = i / per;
        const glm::vec4 top = cell % 2 ? glm::vec4(0.96f, 0.95f, 0.92f, 1) : glm::vec4(0.95f, 0.62f, 0.08f, 1);
        const float s = (2.0f * (static_cast<float>(i) + 0.5f) / columns) - 1.0f;
        for (int j = 0; j < rows; ++j) {
            const glm::vec3 mid = base(s) + glm::vec3(0, 0, (static_cast<float>(j) + 0.5f) / rows - 0.5f);
            facetQuad(m, point(i, j, 1), point(i + 1, j, 1), point(i + 1, j + 1, 1), point(i, j + 1, 1), top, mid);
            facetQuad(m, point(i, j, -1), point(i + 1, j, -1), point(i + 1, j + 1, -1), point(i, j + 1, -1),
                      top * glm::vec4(0.7f, 0.7f, 0.7f, 1), mid);
        }
    }
    return m;
}

MeshData waterfall(int detail) {
    MeshData m;
    const int columns = detail <= 0 ? 6 : 3, rows = detail <= 0 ? 16 : 6;
    for (float face : {1.0f, -1.0f}) {
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (int j = 0; j <= rows; ++j) {
            const float v = static_cast<float>(j) / rows;  // 0 at the lip, 1 at the foot
            for (int i = 0; i <= columns; ++i) {
                const float u = static_cast<float>(i) / columns;
                const float x = u - 0.5f, z = -0.5f * std::sqrt(v) * (1.0f - 0.3f * x * x);
                // Slope of the sheet: dz/dy, for its normal.
                const float dz = v > 0 ? 0.25f / std::sqrt(v) : 2.0f;
                const glm::vec3 n = glm::normalize(glm::vec3(0, -dz, -1)) * face;
                // Bright enough that the streaked texture scrolled over it still reads as white water.
                const float foam = 1.7f + 0.15f * std::sin(u * 19.0f) + 0.25f * v * v;
                m.vertices.push_back({{x, 0.5f - v, z}, n, {u, v}, glm::vec4(foam, foam, foam, 1)});
            }
        }
        auto idx = [&](int i, int j) { return first + static_cast<std::uint32_t>(j * (columns + 1) + i); };
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                m.indices.insert(m.indices.end(), {idx(i, j), idx(i + 1, j), idx(i, j + 1)});
                m.indices.insert(m.indices.end(), {idx(i + 1, j), idx(i + 1, j + 1), idx(i, j + 1)});
            }
    }
    orientTriangles(m);
    return m;
}

}  // namespace

std::optional<MeshData> prop(std::string_view name, int detail) {
    if (name.size() == 5 && name.substr(0, 4) == "peak" && name[4] >= '1' && name[4] <= '3')
        return peak(static_cast<std::uint32_t>(name[4] - '0') * 131u, detail);
    if (name == "pylon") return pylon(detail);
    if (name == "gondola") return gondola(detail);
    if (name == "canopy") return canopy(detail);
    if (name == "waterfall") return waterfall(detail);
    if (name == "spur") return spur(detail);
    return std::nullopt;
}

}  // namespace ws::procedural
