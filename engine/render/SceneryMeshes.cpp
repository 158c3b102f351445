/*
 * Builds faceted trees, rocks and grass as coloured triangles, with scenery() choosing the recipe
 * by name. A recipe seeds one Dice and passes it by reference, together with the growing mesh,
 * through the shape helpers. Because they all draw from that one sequence, adding, removing or
 * reordering a draw changes what is drawn after it, and so the look of existing content. A detail
 * of 0 or less gives the full mesh, anything above it the coarse one.
 */
#include "engine/render/SceneryMeshes.h"
#include "engine/render/Facets.h"
#include "engine/render/ProceduralMesh.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/geometric.hpp>

namespace ws::procedural {
namespace {

constexpr float kTau = 6.28318531f;

// An open tube, two triangles to a side, narrowing to 0.7 of its radius at the top. It has no end
// caps; the ground and the foliage are left to hide the ends. `in`, halfway up the axis, is the
// inner point the faces are turned away from.
void trunk(MeshData& m, float radius, float height, int sides, Dice& dice) {
    const glm::vec3 bark{0.40f, 0.28f, 0.18f};
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 p0{std::cos(a0) * radius, 0, std::sin(a0) * radius};
        const glm::vec3 p1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
        const glm::vec3 up{0, height, 0};
        const glm::vec3 in{0, height * 0.5f, 0};
        // One shade for both triangles, so that a side reads as a single flat face.
        const glm::vec4 c = shade(bark, dice, 0.08f);
        facet(m, p0, p1, p1 * 0.7f + up, c, in);
        facet(m, p0, p1 * 0.7f + up, p0 * 0.7f + up, c, in);
    }
}

// A cone with a jagged rim and its underside, for one tier of a conifer.
void cone(MeshData& m, float baseY, float height, float radius, int sides, glm::vec3 green, Dice& dice) {
    const float turn = dice.range(0, kTau);
    const glm::vec3 apex{dice.range(-0.01f, 0.01f), baseY + height, dice.range(-0.01f, 0.01f)};
    // The rim is settled before any face is built, so neighbouring faces share the same jittered
    // corner and leave no gap. Its 16 places are the upper limit for `sides`; conifer() passes 8
    // or 5.
    std::array<glm::vec3, 16> rim{};
    for (int i = 0; i < sides; ++i) {
        const float a = turn + kTau * static_cast<float>(i) / static_cast<float>(sides);
        const float r = radius * dice.range(0.82f, 1.12f);
        rim[static_cast<size_t>(i)] = {std::cos(a) * r, baseY + dice.range(-0.03f, 0.02f), std::sin(a) * r};
    }
    const glm::vec3 axis{0, baseY + height * 0.3f, 0};
    // The underside rises to a point 12% up the cone, which leaves it slightly hollow. Its faces
    // take a reference point one unit higher, so they look down.
    const glm::vec3 under{0, baseY + height * 0.12f, 0};
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 p0 = rim[static_cast<size_t>(i)], p1 = rim[static_cast<size_t>((i + 1) % sides)];
        facet(m, apex, p0, p1, shade(green, dice, 0.12f), axis);
        facet(m, under, p1, p0, shade(green * 0.55f, dice, 0.06f), under + glm::vec3(0, 1, 0));
    }
}

// A lumpy ball: an icosahedron, split once for the full mesh, each corner pushed in or out.
void lump(MeshData& m, glm::vec3 centre, glm::vec3 radii, bool fine, glm::vec3 rgb, float spread, Dice& dice,
          float flattenBelow = -1e9f) {
    // The golden ratio: with 0 and 1 it gives the twelve corners of an icosahedron. Once
    // normalized they lie on the unit sphere, so each corner also serves as a direction for
    // place().
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9},
                                         {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    for (glm::vec3& p : v) p = glm::normalize(p);
    if (fine) {
        std::vector<std::array<int, 3>> split;
        // Normalizing the midpoint moves it out onto the sphere, so the split rounds the ball
        // instead of only dividing its flat faces. It turns 20 triangles into 80.
        auto mid = [&](int a, int b) {
            v.push_back(glm::normalize(v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)]));
            return static_cast<int>(v.size() - 1);
        };
        for (const auto& tri : f) {
            // Shared edges get two midpoints; they are pushed by the same rule, so no crack opens.
            int ab = mid(tri[0], tri[1]), bc = mid(tri[1], tri[2]), ca = mid(tri[2], tri[0]);
            split.push_back({tri[0], ab, ca});
            split.push_back({tri[1], bc, ab});
            split.push_back({tri[2], ca, bc});
            split.push_back({ab, bc, ca});
        }
        f = std::move(split);
    }
    // Push each direction by a smooth function of itself, so equal points stay equal.
    const float s0 = dice.range(0, 10), s1 = dice.range(0, 10), s2 = dice.range(0, 10);
    auto place = [&](glm::vec3 d) {
        // The three waves add at most 0.30 either way, so the bump stays between 0.52 and 1.12 and
        // a corner never crosses the centre.
        const float bump = 0.82f + 0.12f * std::sin(d.x * 3.1f + s0) + 0.1f * std::sin(d.y * 3.7f + s1) +
                           0.08f * std::sin(d.z * 4.3f + s2);
        glm::vec3 p = centre + d * radii * bump;
        // Clamping after the bump gives a flat base; the default limit is so low that other lumps
        // stay round.
        p.y = std::max(p.y, flattenBelow);
        return p;
    };
    for (const auto& tri : f) {
        const glm::vec3 a = place(v[static_cast<size_t>(tri[0])]), b = place(v[static_cast<size_t>(tri[1])]),
                        c = place(v[static_cast<size_t>(tri[2])]);
        // The factor runs from 0.65 for a face looking straight down to 1.05 for one looking
        // straight up. It relies on the face list being wound outward, so keep that order when
        // editing the table.
        const float light = 0.85f + 0.2f * glm::normalize(glm::cross(b - a, c - a)).y;  // baked top light
        facet(m, a, b, c, shade(rgb * std::abs(light), dice, spread), centre);
    }
}

const glm::vec3 kConiferGreen{0.16f, 0.36f, 0.20f};
const glm::vec3 kLarchGold{0.78f, 0.50f, 0.16f};
const glm::vec3 kLeafGreen{0.26f, 0.46f, 0.20f};
const glm::vec3 kLeafAutumn{0.80f, 0.34f, 0.12f};

MeshData conifer(std::uint32_t seed, int detail, glm::vec3 foliage) {
    Dice dice(seed);
    MeshData m;
    const bool fine = detail <= 0;
    trunk(m, 0.045f, 0.3f, fine ? 5 : 4, dice);
    // An odd seed adds a fourth tier: conifer1 has seed 31 and gets four, larch1 has seed 36 and
    // gets three.
    const int tiers = fine ? 3 + static_cast<int>(seed % 2) : 2;
    const glm::vec3 green = foliage * dice.range(0.9f, 1.1f);
    for (int i = 0; i < tiers; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(tiers);
        const float baseY = 0.12f + k * 0.58f;
        // The last tier takes all the height that is left, so the tree ends at y = 1. The others
        // take 62% of it and overlap the next one: the first spans 0.12 to about 0.67, while the
        // second of four starts at 0.265.
        const float height = (1.0f - baseY) * (i + 1 == tiers ? 1.0f : 0.62f);
        cone(m, baseY, height, 0.36f * (1.0f - k * 0.62f), fine ? 8 : 5, green * (0.9f + 0.25f * k), dice);
    }
    return m;
}

MeshData broadleaf(std::uint32_t seed, int detail, glm::vec3 foliage) {
    Dice dice(seed);
    MeshData m;
    const bool fine = detail <= 0;
    trunk(m, 0.055f, 0.5f, fine ? 5 : 4, dice);
    const glm::vec3 green = foliage;
    lump(m, {0, 0.66f, 0}, {0.36f, 0.3f, 0.36f}, fine, green, 0.1f, dice);
    // Smaller lumps break up the round outline of the full mesh. They stay unsplit, at 20
    // triangles each.
    if (fine) {
        for (int i = 0; i < 3; ++i) {
            const float a = dice.range(0, kTau);
            lump(m, {std::cos(a) * 0.2f, dice.range(0.55f, 0.78f), std::sin(a) * 0.2f}, glm::vec3(dice.range(0.17f, 0.23f)),
                 false, green * dice.range(0.85f, 1.15f), 0.08f, dice);
        }
    }
    return m;
}

MeshData rock(std::uint32_t seed, int detail) {
    Dice dice(seed);
    MeshData m;
    const glm::vec3 grey = glm::vec3(0.52f, 0.50f, 0.47f) * dice.range(0.9f, 1.1f);
    lump(m, {0, 0.32f, 0}, {0.55f * dice.range(0.85f, 1.1f), 0.42f, 0.5f * dice.range(0.85f, 1.1f)}, detail <= 0,
         grey, 0.07f, dice, 0.0f);
    // The clamp in lump() only stops corners from sinking below 0. With a bump of 0.52 the bottom
    // would sit at 0.32 - 0.42 * 0.52 = 0.10, so the rock is moved down by its lowest corner.
    const float lowest = m.bounds().min.y;  // set on the ground, whatever its bumps did
    for (MeshVertex& v : m.vertices) v.position.y -= lowest;
    return m;
}

MeshData grassTuft(int detail) {
    Dice dice(9);
    MeshData m;
    const int blades = detail <= 0 ? 7 : 4;
    for (int i = 0; i < blades; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(blades) + dice.range(-0.3f, 0.3f);
        const glm::vec3 dir{std::cos(a), 0, std::sin(a)};
        const glm::vec3 side{-dir.z, 0, dir.x};
        const glm::vec3 root = dir * 0.08f;
        const glm::vec3 tip = dir * dice.range(0.25f, 0.45f) + glm::vec3(0, dice.range(0.7f, 1.0f), 0);
        const glm::vec4 c = shade({0.34f, 0.52f, 0.20f}, dice, 0.15f);
        // Both sides: a blade is seen from everywhere.
        facet(m, root - side * 0.05f, root + side * 0.05f, tip, c, root - dir);
        // The same triangle with its reference point across the blade's plane: the first point
        // lies behind the blade, this one in front of it.
        facet(m, root - side * 0.05f, root + side * 0.05f, tip, c, root + dir * 2.0f + glm::vec3(0, 1, 0));
    }
    return m;
}

// Tufts scattered over one unit square (x and z), blades in metres up: content scales
// a patch to its size across and keeps y at 1. Root dark, tip light, both sides drawn;
// the far mesh keeps a third of the tufts.
MeshData grassPatch(int detail) {
    Dice dice(17);
    MeshData m;
    const int tufts = 48;
    for (int t = 0; t < tufts; ++t) {
        const glm::vec3 at{dice.range(-0.48f, 0.48f), 0, dice.range(-0.48f, 0.48f)};
        const float tall = dice.range(0.5f, 1.1f);
        const float tone = dice.range(0.85f, 1.15f);
        const bool kept = detail <= 0 || t % 3 == 0;
        for (int i = 0; i < 4; ++i) {
            const float a = kTau * (static_cast<float>(i) / 4.0f + dice.range(-0.1f, 0.1f));
            const glm::vec3 dir{std::cos(a), 0, std::sin(a)};
            // About 20 cm wide on a 16 m patch; the far mesh's third of the tufts is wider, so
            // the meadow keeps its grain where blades would be thinner than a pixel.
            const float width = detail <= 0 ? 0.006f : 0.014f;
            const glm::vec3 side{-dir.z * width, 0, dir.x * width};
            const glm::vec3 tip = at + dir * 0.012f + glm::vec3(0, tall * dice.range(0.8f, 1.0f), 0);
            // Skipped tufts have made their dice draws by now, so those the far mesh keeps (t = 0,
            // 3, 6 and so on, 16 of 48) match the full mesh in place, height and tone.
            if (!kept) continue;
            const glm::vec3 n = glm::normalize(glm::cross(side, tip - at));
            // Written without facet(), which takes one colour per triangle, while a blade changes
            // colour from root to tip. The second pass flips the normal and swaps two indices, so
            // winding and normal agree on both sides.
            for (float face : {1.0f, -1.0f}) {
                const auto base = static_cast<std::uint32_t>(m.vertices.size());
                const glm::vec4 root{0.75f * tone, 0.8f * tone, 0.7f * tone, 1};  // of the meadow's tint
                const glm::vec4 top{1.35f * tone, 1.45f * tone, 1.1f * tone, 1};
                m.vertices.push_back({at - side, n * face, {0, 0}, root});
                m.vertices.push_back({at + side, n * face, {0, 0}, root});
                m.vertices.push_back({tip, n * face, {0, 0}, top});
                if (face > 0) {
                    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
                } else {
                    m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
                }
            }
        }
    }
    orientTriangles(m);
    return m;
}

}  // namespace

std::optional<MeshData> scenery(std::string_view name, int detail) {
    // Returns the digit after the stem, or 0 for no match. The length check rejects "conifer12"
    // and also ensures there is a last character to read; "conifer4" exceeds the count and ends as
    // nullopt.
    auto numbered = [&](std::string_view stem, int count) -> int {
        if (name.size() != stem.size() + 1 || name.substr(0, stem.size()) != stem) return 0;
        const int n = name.back() - '0';
        return n >= 1 && n <= count ? n : 0;
    };
    // The factors and offsets that make the seeds are part of the look: changing one reshapes the
    // trees or rocks of that name.
    if (int n = numbered("conifer", 3)) return conifer(static_cast<std::uint32_t>(n) * 31u, detail, kConiferGreen);
    if (int n = numbered("larch", 3)) return conifer(static_cast<std::uint32_t>(n) * 31u + 5u, detail, kLarchGold);
    if (int n = numbered("broadleaf", 2)) return broadleaf(static_cast<std::uint32_t>(n) * 57u, detail, kLeafGreen);
    if (int n = numbered("autumnleaf", 2)) return broadleaf(static_cast<std::uint32_t>(n) * 57u + 3u, detail, kLeafAutumn);
    if (int n = numbered("rock", 3)) return rock(static_cast<std::uint32_t>(n) * 83u, detail);
    if (name == "grass_tuft") return grassTuft(detail);
    if (name == "grass_patch") return grassPatch(detail);
    return std::nullopt;
}

}  // namespace ws::procedural
