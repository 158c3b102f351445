/*
 * Builds the canopy's skinned mesh by formula: a top and a bottom skin as grids over span and
 * chord, then ribs, then lines. lower and thickness give the shape, and the local add and tri
 * append to one shared mesh. Vertices are placed partly filled, and their flex vector carries the
 * remaining height for the Fill channel. halfBone ties each point to the centre or one half, which
 * can then turn about canopyrig::hinge.
 */
#include "game/flyer/CanopyMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace ws {
namespace {

constexpr float kPi = 3.14159265f;
// An odd count leaves one middle cell, number 4, with four on each side.
constexpr int kCells = 9;
// kSpan is the full width, so the tips lie at x = -3.6 and 3.6.
constexpr float kSpan = 7.2f, kChord = 2.6f, kTop = 6.3f, kArch = 1.1f, kThick = 0.4f;

// The canopy's lower surface at span s (-1 .. 1) and chord c (0 leading edge .. 1 trailing edge).
Vec3 lower(float s, float c) {
    // The arch drops the tips by 1.1: the leading edge is at 6.3 in the middle and at 5.2 at the
    // tips.
    const float y = kTop - kArch * s * s - 0.06f * c;
    // Forward is +z: the leading edge lies at 1.17 and the trailing edge at -1.43.
    return {s * kSpan * 0.5f, y, kChord * (0.45f - c)};
}

// Height of the airfoil over the lower surface: thick near the front, thin at the tail.
float thickness(float c) { return kThick * std::sin(kPi * std::pow(std::clamp(c, 0.0f, 1.0f), 0.6f)); }

// Columns are about 0.056 apart in s, so three of them fall to Centre. The nearest ribs, at s =
// -0.11 and 0.11, already belong to the halves.
int halfBone(float s) { return s < -0.06f ? canopyrig::Left : s > 0.06f ? canopyrig::Right : canopyrig::Centre; }

}  // namespace

Vec3 canopyrig::hinge(int bone) {
    return bone == Left ? Vec3(-0.4f, kTop - 0.1f, 0) : bone == Right ? Vec3(0.4f, kTop - 0.1f, 0) : Vec3(0, kTop, 0);
}

SkinnedMesh makeCanopyMesh(const Suit& suit) {
    SkinnedMesh out;
    MeshData& m = out.mesh;
    // Adds one vertex and its skin entry together; the two lists must stay the same length, as
    // they are matched by index. Both bone slots name the same bone, so the point follows it
    // rigidly. Returns the new index for tri.
    auto add = [&](const Vec3& p, const Vec3& n, const Color& c, int bone, const Vec3& fill) {
        MeshVertex v;
        v.position = p;
        v.normal = n;
        v.color = c;
        m.vertices.push_back(v);
        SkinnedMesh::Skin sk;
        sk.bone0 = sk.bone1 = static_cast<std::uint8_t>(bone);
        sk.flexChannel = canopyrig::Fill;
        sk.flex = fill;
        out.skins.push_back(sk);
        return static_cast<std::uint32_t>(m.vertices.size() - 1);
    };
    // Swaps two corners when the triangle would face away from outward, so callers need not care
    // about winding. A triangle without area gives 0 and keeps its order; this happens on the ribs
    // at c = 0, where the thickness is 0.
    auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
        const Vec3 n = glm::cross(m.vertices[b].position - m.vertices[a].position, m.vertices[c].position - m.vertices[a].position);
        if (glm::dot(n, outward) >= 0) m.indices.insert(m.indices.end(), {a, b, c});
        else m.indices.insert(m.indices.end(), {a, c, b});
    };

    const int perCell = 4, chordSteps = 6;
    const int columns = kCells * perCell;
    // Top skin (cells puffed between their ribs) and bottom skin, each a grid over span x chord.
    for (int surface = 0; surface < 2; ++surface) {
        const bool top = surface == 0;
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (int i = 0; i <= columns; ++i) {
            const float s = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(columns);
            // The last column, 36, would give cell 9; the limit keeps it in cell 8.
            const int cell = std::min(i / perCell, kCells - 1);
            const float inCell = static_cast<float>(i % perCell) / static_cast<float>(perCell);
            // Zero at the cell walls and 1 in mid-cell: the four columns of a cell get 0, 0.71, 1
            // and 0.71.
            const float puff = std::sin(kPi * inCell);
            Color colour = cell % 2 == 0 ? suit.wing : suit.wingEdge;
            if (cell == kCells / 2) colour = suit.trim;
            if (!top) colour = glm::mix(colour, Color(0.1f, 0.1f, 0.12f, 1), 0.35f);
            for (int j = 0; j <= chordSteps; ++j) {
                const float c = static_cast<float>(j) / static_cast<float>(chordSteps);
                Vec3 p = lower(s, c);
                const Vec3 up = glm::normalize(Vec3(s * 0.6f, 1, 0));
                Vec3 fill(0);
                if (top) {
                    // 55 percent of the thickness is built in and the flex adds the other 45
                    // percent, plus up to 0.12 of puff in mid-cell. The bottom skin has no flex
                    // and stays put.
                    p += up * thickness(c) * 0.55f;
                    fill = up * (thickness(c) * 0.45f + 0.12f * puff * thickness(c) / kThick);
                }
                add(p, top ? up : -up, colour, halfBone(s), fill);
            }
        }
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < chordSteps; ++j) {
                // A column holds chordSteps + 1 vertices, so b is the next point along the chord,
                // and c and d are the same two points one column on.
                const auto a = base + static_cast<std::uint32_t>(i * (chordSteps + 1) + j);
                const auto b = a + 1, c = a + static_cast<std::uint32_t>(chordSteps + 1), d = c + 1;
                // Taken at the middle of the strip, to give tri the outward side of the whole
                // quad.
                const float s = -1.0f + 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(columns);
                const Vec3 out3 = (top ? 1.0f : -1.0f) * glm::normalize(Vec3(s * 0.6f, 1, 0));
                tri(a, b, c, out3);
                tri(b, d, c, out3);
            }
    }
    // Ribs at the cell walls and the closed tips, seen through the open front.
    for (int r = 0; r <= kCells; ++r) {
        const float s = -1.0f + 2.0f * static_cast<float>(r) / static_cast<float>(kCells);
        const Color rib = glm::mix(suit.wing, Color(0.05f, 0.05f, 0.06f, 1), 0.5f);
        // Each rib is built twice with opposite normals, so it is lit properly from either side.
        for (float face : {-1.0f, 1.0f}) {
            const auto base = static_cast<std::uint32_t>(m.vertices.size());
            const Vec3 n(face, 0, 0);
            for (int j = 0; j <= chordSteps; ++j) {
                const float c = static_cast<float>(j) / static_cast<float>(chordSteps);
                const Vec3 up = glm::normalize(Vec3(s * 0.6f, 1, 0));
                add(lower(s, c), n, rib, halfBone(s), Vec3(0));
                // Uses the same 0.55 and 0.45 as the top skin. Ribs stand on columns where the
                // puff is 0, so their upper edge rises exactly with the skin.
                add(lower(s, c) + up * thickness(c) * 0.55f, n, rib, halfBone(s), up * thickness(c) * 0.45f);
            }
            for (int j = 0; j < chordSteps; ++j) {
                const auto a = base + static_cast<std::uint32_t>(2 * j);
                tri(a, a + 1, a + 2, n);
                tri(a + 1, a + 3, a + 2, n);
            }
        }
    }
    // Lines: front and rear rows from every other rib down to the risers, as crossed thin strips.
    const Color line(0.92f, 0.92f, 0.9f, 1);
    // Ten ribs by two rows give 20 lines.
    for (int r = 0; r <= kCells; r += 1) {
        const float s = -1.0f + 2.0f * static_cast<float>(r) / static_cast<float>(kCells);
        for (float c : {0.15f, 0.7f}) {
            const Vec3 topPoint = lower(s, c);
            // The side follows the sign of s and the row follows c, so the lines gather at four
            // points near the shoulders.
            const Vec3 riser(s < 0 ? -0.22f : 0.22f, 0.55f, c < 0.5f ? 0.08f : -0.08f);
            const Vec3 along = glm::normalize(topPoint - riser);
            for (const Vec3& across : {Vec3(1, 0, 0), Vec3(0, 0, 1)}) {
                // Removing the part along the line leaves a width square to it. The lines run
                // mostly upward, so neither axis is parallel to them and the length stays above
                // zero. Each strip is 0.024 wide.
                const Vec3 w = glm::normalize(across - along * glm::dot(across, along)) * 0.012f;
                const Vec3 n = glm::normalize(glm::cross(along, w));
                for (float face : {1.0f, -1.0f}) {
                    // The lower ends stay with Centre while the upper ends follow their half, so
                    // the lines stretch with the fold and remain attached.
                    const auto a = add(riser - w, n * face, line, canopyrig::Centre, Vec3(0));
                    const auto b = add(riser + w, n * face, line, canopyrig::Centre, Vec3(0));
                    const auto c2 = add(topPoint + w, n * face, line, halfBone(s), Vec3(0));
                    const auto d = add(topPoint - w, n * face, line, halfBone(s), Vec3(0));
                    tri(a, b, c2, n * face);
                    tri(a, c2, d, n * face);
                }
            }
        }
    }
    return out;
}

}  // namespace ws
