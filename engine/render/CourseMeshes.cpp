#include "engine/render/CourseMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Facets.h"
#include "engine/render/ProceduralMesh.h"

namespace ws::procedural {
namespace {

constexpr float kTau = 6.28318531f;

// The launch cliff's box in metres across and deep as content sizes it (about 160 x 300): the
// rock's bumps are planned in metres so they look the same on every side.
constexpr float kCliffWidth = 160.0f, kCliffDepth = 300.0f;

// A stable tone for a rock bed: beds alternate lighter and darker, not in a fixed rhythm.
float bedTone(int bed) {
    std::uint32_t h = static_cast<std::uint32_t>(bed) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return 0.8f + 0.26f * static_cast<float>(h & 0xFFFF) / 65535.0f;
}

MeshData outcrop(int detail) {
    Dice dice(211);
    MeshData m;
    const bool fine = detail <= 0;
    // The outline seen from above, in metres: the box with its corners cut.
    const float hw = kCliffWidth / 2, hd = kCliffDepth / 2, cut = 14.0f;
    const std::array<glm::vec2, 8> corners = {{{-hw + cut, -hd}, {hw - cut, -hd}, {hw, -hd + cut}, {hw, hd - cut},
                                               {hw - cut, hd}, {-hw + cut, hd}, {-hw, hd - cut}, {-hw, -hd + cut}}};
    float perimeter = 0;
    for (size_t i = 0; i < corners.size(); ++i) perimeter += glm::length(corners[(i + 1) % 8] - corners[i]);
    const int columns = fine ? 72 : 28, rows = fine ? 12 : 5;
    struct Spot {
        glm::vec2 at, out;
        float s;
    };
    std::vector<Spot> ring;
    for (int i = 0; i < columns; ++i) {
        float s = perimeter * static_cast<float>(i) / static_cast<float>(columns), left = s;
        for (size_t k = 0; k < corners.size(); ++k) {
            const glm::vec2 a = corners[k], b = corners[(k + 1) % 8];
            const float len = glm::length(b - a);
            if (left <= len || k + 1 == corners.size()) {
                const glm::vec2 t = (b - a) / len;
                ring.push_back({a + t * std::min(left, len), {t.y, -t.x}, s});
                break;
            }
            left -= len;
        }
    }
    // Which way is out: the outline runs so that (t.y, -t.x) points away from the middle.
    for (Spot& spot : ring)
        if (glm::dot(spot.out, spot.at) < 0) spot.out = -spot.out;

    const float p1 = dice.range(0, kTau), p2 = dice.range(0, kTau), p3 = dice.range(0, kTau);
    std::vector<float> heights(static_cast<size_t>(rows) + 1);
    for (int j = 0; j <= rows; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rows);
        heights[static_cast<size_t>(j)] = j == 0 || j == rows ? v : v + dice.range(-0.3f, 0.3f) / static_cast<float>(rows);
    }
    // Each point of the wall: the outline pushed in or out by smooth bumps and bed ledges.
    // Above 0.8 of the height the wall only recedes, and the top rim is the box's own.
    std::vector<glm::vec3> wall;
    for (int j = 0; j <= rows; ++j) {
        const float v = heights[static_cast<size_t>(j)];
        for (const Spot& spot : ring) {
            const float u = kTau * spot.s / perimeter;
            float d = 7.0f * std::sin(3.0f * u + p1) * std::sin(kTau * v + p2) + 4.0f * std::sin(7.0f * u + p3 + 4.0f * v) +
                      3.0f * std::sin(13.0f * u + 9.0f * v) - 5.0f * (std::fmod(v * 4.0f, 1.0f) - 0.5f);
            if (j > 0 && j < rows) d += dice.range(-2.0f, 2.0f);
            if (v > 0.8f) d = std::min(d, 0.0f) * (1.0f - v) / 0.2f;
            if (j == rows) d = 0;
            const glm::vec2 p = spot.at + spot.out * d;
            wall.push_back({p.x / kCliffWidth, v - 0.5f, p.y / kCliffDepth});
        }
    }
    const glm::vec3 grey{0.74f, 0.72f, 0.68f};
    auto at = [&](int i, int j) { return wall[static_cast<size_t>(j * columns + (i % columns))]; };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const glm::vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            const float v = 0.5f * (a.y + d.y) + 0.5f;
            const int bed = static_cast<int>(std::floor(v * 16.0f + 0.6f * std::sin(static_cast<float>(i) * 0.4f)));
            const glm::vec4 tone = shade(grey * bedTone(bed) * (0.72f + 0.28f * v), dice, 0.05f);
            const glm::vec3 inside{0, 0.5f * (a.y + d.y), 0};
            facet(m, a, b, c, tone, inside);
            facet(m, a, c, d, tone * glm::vec4(0.96f, 0.96f, 0.96f, 1), inside);
        }
    }
    // The top: flat, in rings from the middle out to the rim, each facet its own weathered tone.
    const int bands = fine ? 7 : 2;
    const glm::vec3 middle{0, 0.5f, 0};
    auto top = [&](int i, int r) {
        const glm::vec3 rim = at(i, rows);
        return middle + (rim - middle) * (static_cast<float>(r) / static_cast<float>(bands));
    };
    // Weathered in blotches a few tens of metres across, darker in the cracks between facets.
    const glm::vec3 weathered{0.66f, 0.64f, 0.60f};
    auto blotch = [&](glm::vec3 p) {
        const float x = p.x * kCliffWidth, z = p.z * kCliffDepth;
        return 0.86f + 0.14f * std::sin(x * 0.09f + p1) * std::sin(z * 0.05f + p2) + 0.06f * std::sin(x * 0.31f + z * 0.23f);
    };
    for (int r = 0; r < bands; ++r) {
        for (int i = 0; i < columns; ++i) {
            const glm::vec3 a = top(i, r), b = top(i + 1, r), c = top(i + 1, r + 1), d = top(i, r + 1);
            const glm::vec3 below{0, -1, 0};
            facet(m, a, c, d, shade(weathered * blotch((a + c + d) / 3.0f), dice, 0.12f), below);
            if (r > 0) facet(m, a, b, c, shade(weathered * blotch((a + b + c) / 3.0f), dice, 0.12f), below);
        }
    }
    return m;
}

MeshData launchDeck(int detail) {
    Dice dice(307);
    MeshData m;
    const glm::vec3 wood{0.62f, 0.45f, 0.28f};
    const float half = 3.5f, length = 12.0f;
    // Planks across the run-up, small gaps between them.
    for (float z = 0; z > -length; z -= 0.5f)
        facetBox(m, {-half, -0.2f, z - 0.46f}, {half, 0.05f, z}, shade(wood, dice, 0.1f));
    if (detail > 0) return m;
    const glm::vec4 post = shade(wood * 0.7f, dice, 0.05f);
    for (float side : {-1.0f, 1.0f}) {
        for (float z = -1.0f; z >= -length; z -= 3.6f)
            facetBox(m, {side * (half + 0.05f), -0.2f, z - 0.12f}, {side * (half + 0.05f) + side * 0.14f, 1.1f, z},
                post);
        facetBox(m, {side * (half + 0.02f), 1.0f, -length}, {side * (half + 0.02f) + side * 0.2f, 1.12f, -1.0f}, post);
    }
    // The windsock beside the edge: a pole and a banded sleeve blowing across.
    facetBox(m, {half + 1.0f, -0.2f, -1.6f}, {half + 1.12f, 4.2f, -1.48f}, {0.85f, 0.85f, 0.85f, 1});
    const glm::vec3 root{half + 1.06f, 3.9f, -1.54f};
    for (int k = 0; k < 3; ++k) {
        const float x0 = 0.1f + static_cast<float>(k) * 0.55f, x1 = x0 + 0.55f;
        const float r0 = 0.28f - static_cast<float>(k) * 0.06f, r1 = r0 - 0.06f;
        const glm::vec4 c = k % 2 ? glm::vec4(0.95f, 0.95f, 0.95f, 1) : glm::vec4(0.95f, 0.42f, 0.10f, 1);
        for (int i = 0; i < 6; ++i) {
            const float a0 = kTau * static_cast<float>(i) / 6.0f, a1 = kTau * static_cast<float>(i + 1) / 6.0f;
            auto p = [&](float x, float r, float a) {
                return root + glm::vec3(x, std::sin(a) * r - x * 0.15f, std::cos(a) * r);
            };
            facetQuad(m, p(x0, r0, a0), p(x0, r0, a1), p(x1, r1, a1), p(x1, r1, a0), c,
                      root + glm::vec3(0.5f * (x0 + x1), -0.5f * (x0 + x1) * 0.15f, 0));
        }
    }
    return m;
}

// A tube of `tube` radius round a circle of `radius` in the xy plane, `segments` round the
// circle and `sides` round the tube; `colorAt` colours each ring of vertices by its angle
// round the tube (0 on the outside).
template <class ColorAt>
void torus(MeshData& m, float radius, float tube, int segments, int sides, ColorAt colorAt) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= sides; ++j) {
        const float b = kTau * static_cast<float>(j) / static_cast<float>(sides);
        const glm::vec4 c = colorAt(b);
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 around{std::sin(a), std::cos(a), 0};
            const glm::vec3 n = around * std::cos(b) + glm::vec3(0, 0, std::sin(b));
            m.vertices.push_back({around * radius + n * tube, n, {0, 0}, c});
        }
    }
    auto idx = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (segments + 1) + i); };
    for (int j = 0; j < sides; ++j)
        for (int i = 0; i < segments; ++i) {
            m.indices.insert(m.indices.end(), {idx(i, j), idx(i + 1, j), idx(i, j + 1)});
            m.indices.insert(m.indices.end(), {idx(i + 1, j), idx(i + 1, j + 1), idx(i, j + 1)});
        }
}

MeshData courseRing(int detail) {
    MeshData m;
    const bool fine = detail <= 0;
    const int segments = fine ? 32 : 18, sides = fine ? 10 : 6;
    // The far ring is a little thicker, so that it stays a line at a distance.
    const float tube = fine ? 0.08f : 0.095f;
    torus(m, 0.5f, tube, segments, sides, [](float b) {
        // The outer rim glows near white, the inner one is deeper than the body.
        const float outer = std::max(std::cos(b), 0.0f), inner = std::max(-std::cos(b), 0.0f);
        return glm::vec4{glm::mix(glm::vec3(1.0f), glm::vec3(1.3f, 1.3f, 3.2f), outer * outer) * (1.0f - 0.2f * inner),
                         1};
    });
    orientTriangles(m);
    return m;
}

// A diamond pointing out from the marker's middle: two pyramids back to back.
void diamond(MeshData& m, glm::vec3 centre, glm::vec3 out, float length, float width, glm::vec4 color) {
    const glm::vec3 side = glm::normalize(glm::cross(out, glm::vec3(0, 0, 1))), deep{0, 0, 1};
    const glm::vec3 tip = centre + out * length, tail = centre - out * length * 0.7f;
    const std::array<glm::vec3, 4> waist = {centre + side * width, centre + deep * width, centre - side * width,
                                            centre - deep * width};
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec3 a = waist[i], b = waist[(i + 1) % 4];
        facet(m, tip, a, b, color * glm::vec4(1.2f, 1.2f, 1.2f, 1), centre);
        facet(m, tail, a, b, color, centre);
    }
}

MeshData stuntMarker(int detail) {
    MeshData m;
    const bool fine = detail <= 0;
    for (int k = 0; k < 8; ++k) {
        const float a = kTau * static_cast<float>(k) / 8.0f;
        const glm::vec3 out{std::sin(a), std::cos(a), 0};
        diamond(m, out * 0.5f, out, 0.16f, 0.09f, glm::vec4(1));
    }
    if (!fine) return m;
    // A thin hoop between the diamonds, so that near by it reads as one marker.
    torus(m, 0.5f, 0.018f, 40, 4, [](float) { return glm::vec4(0.8f, 0.8f, 0.8f, 1); });
    orientTriangles(m);
    return m;
}

MeshData saveFrame(int detail) {
    MeshData m;
    const float t = 0.05f, z = 0.5f;
    const glm::vec4 bar(1), corner(1.45f, 1.45f, 1.45f, 1);
    facetBox(m, {-0.5f, 0.5f - t, -z}, {0.5f, 0.5f, z}, bar);
    facetBox(m, {-0.5f, -0.5f, -z}, {0.5f, -0.5f + t, z}, bar);
    facetBox(m, {-0.5f, -0.5f + t, -z}, {-0.5f + t, 0.5f - t, z}, bar);
    facetBox(m, {0.5f - t, -0.5f + t, -z}, {0.5f, 0.5f - t, z}, bar);
    if (detail > 0) return m;
    // Bright corner blocks standing a little proud of the bars.
    const float c = 0.085f, zc = z * 1.25f;
    for (float x : {-0.5f, 0.5f - c})
        for (float y : {-0.5f, 0.5f - c}) facetBox(m, {x - 0.01f, y - 0.01f, -zc}, {x + c + 0.01f, y + c + 0.01f, zc}, corner);
    return m;
}

MeshData finishPost(int detail) {
    MeshData m;
    const int sides = detail <= 0 ? 8 : 6, bands = 10;
    for (int k = 0; k < bands; ++k) {
        const float y0 = -1.0f + 2.0f * static_cast<float>(k) / bands, y1 = y0 + 2.0f / bands;
        const glm::vec4 c = k % 2 ? glm::vec4(1) : glm::vec4(0.92f, 0.16f, 0.12f, 1);
        for (int i = 0; i < sides; ++i) {
            const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
            const glm::vec3 p0{std::sin(a0) * 0.5f, 0, std::cos(a0) * 0.5f}, p1{std::sin(a1) * 0.5f, 0, std::cos(a1) * 0.5f};
            facetQuad(m, p0 + glm::vec3(0, y0, 0), p1 + glm::vec3(0, y0, 0), p1 + glm::vec3(0, y1, 0),
                      p0 + glm::vec3(0, y1, 0), c, {0, 0.5f * (y0 + y1), 0});
        }
    }
    // A cap wider than the pole, bright, so the gate's top reads.
    const glm::vec3 apex{0, 1.05f, 0};
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 p0{std::sin(a0) * 0.75f, 0.98f, std::cos(a0) * 0.75f}, p1{std::sin(a1) * 0.75f, 0.98f, std::cos(a1) * 0.75f};
        facet(m, apex, p0, p1, glm::vec4(1.2f, 1.2f, 1.2f, 1), {0, 0.9f, 0});
        facet(m, {0, 0.95f, 0}, p1, p0, glm::vec4(0.7f, 0.7f, 0.7f, 1), {0, 1.2f, 0});
    }
    return m;
}

}  // namespace

std::optional<MeshData> course(std::string_view name, int detail) {
    if (name == "outcrop") return outcrop(detail);
    if (name == "launch_deck") return launchDeck(detail);
    if (name == "course_ring") return courseRing(detail);
    if (name == "stunt_marker") return stuntMarker(detail);
    if (name == "save_frame") return saveFrame(detail);
    if (name == "finish_post") return finishPost(detail);
    return std::nullopt;
}

}  // namespace ws::procedural
