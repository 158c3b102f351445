/*
 * Generates the flyer's skinned mesh from simple shapes, coloured by suit, and keeps finished
 * meshes for reuse. Builder appends tubes, ellipsoids, boxes and membranes to one vertex list,
 * with a skin entry beside each vertex. makeFlyerMesh() places those shapes around the skeleton's
 * rest positions, takes suit patterns from bodyPaint() and wingPaint(), and binds vertices to one
 * or two bones. FlyerMeshCache calls it on the first request for a suit and wing choice and hands
 * out the shared result afterwards; canopies follow the same path through makeCanopyMesh().
 */
#include "game/flyer/FlyerMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/geometric.hpp>

#include "game/flyer/CanopyMesh.h"
#include "game/flyer/FlyerRig.h"

namespace ws {
namespace {

using namespace rig;
constexpr float kPi = 3.14159265f;

using Paint = std::function<Color(const Vec3& p, float along)>;

// Each shape adds its own vertices and refers to no other shape's, so shapes can be added in any
// order.
struct Builder {
    SkinnedMesh out;

    // Vertices and skins grow together, so the returned index is valid in both lists; membrane()
    // relies on that. Bone numbers are stored in one byte and must stay below 256.
    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Color& c, int b0, int b1, float w1) {
        MeshVertex v;
        v.position = p;
        v.normal = n;
        v.color = c;
        out.mesh.vertices.push_back(v);
        SkinnedMesh::Skin s;
        s.bone0 = static_cast<std::uint8_t>(b0);
        s.bone1 = static_cast<std::uint8_t>(b1);
        s.weight1 = w1;
        out.skins.push_back(s);
        return static_cast<std::uint32_t>(out.mesh.vertices.size() - 1);
    }
    // Front face for (a, b, c) has cross(b - a, c - a) outward.
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        out.mesh.indices.insert(out.mesh.indices.end(), {a, b, c});
    }
    // Picks the winding by testing the face normal against `outward`, so callers can list corners
    // in either order. A triangle without area gives 0 and keeps the given order, as happens at an
    // ellipsoid's poles.
    void orientedTri(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
        const auto& v = out.mesh.vertices;
        const Vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(n, outward) >= 0) tri(a, b, c);
        else tri(a, c, b);
    }

    // A tube from `a` to `b` with elliptical rings (radii rx, rz across, tapering
    // by `taper` at b), weighted from boneA to boneB along its last stretch.
    void tube(Vec3 a, Vec3 b, Vec2 ra, Vec2 rb, int boneA, int boneB, float blendFrom, const Paint& paint,
              int rings = 6, int segments = 12, bool capA = true, bool capB = true) {
        // Needs `a` and `b` apart and radii above zero, or the normalisations and the divisions by
        // the radii below break down.
        const Vec3 axis = glm::normalize(b - a);
        Vec3 side = std::abs(axis.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 u = glm::normalize(glm::cross(side, axis));
        // A near-vertical tube gets its first radius along x, so the torso's radii read as width,
        // then depth. For an arm along x the first radius lies along z and the second along y.
        if (std::abs(axis.y) > 0.9f) u = Vec3(1, 0, 0);
        const Vec3 w = glm::normalize(glm::cross(axis, u));
        const auto base = static_cast<std::uint32_t>(out.mesh.vertices.size());
        for (int r = 0; r <= rings; ++r) {
            const float t = static_cast<float>(r) / static_cast<float>(rings);
            const Vec3 c = glm::mix(a, b, t);
            const Vec2 rad = glm::mix(ra, rb, t);
            // Climbs from 0 at blendFrom to 0.5 at `b`, so the end ring follows both bones
            // equally. With blendFrom 0.7 and 4 rings, t = 0.75 gives about 0.083 and t = 1 gives
            // 0.5. A blendFrom of 1 takes the first branch throughout and never divides by zero.
            const float wb = t <= blendFrom ? 0.0f : (t - blendFrom) / (1.0f - blendFrom) * 0.5f;
            for (int s = 0; s < segments; ++s) {
                const float ang = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const Vec3 dir = u * std::cos(ang) * rad.x + w * std::sin(ang) * rad.y;
                // Dividing by the radii, where the position multiplies by them, gives the normal
                // of an ellipse; the plain direction would be right for a circle only. The taper
                // is not taken into account.
                const Vec3 n = glm::normalize(u * std::cos(ang) / rad.x + w * std::sin(ang) / rad.y);
                vertex(c + dir, n, paint(c + dir, t), boneA, boneB, wb);
            }
        }
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                const auto i0 = base + static_cast<std::uint32_t>(r * segments + s);
                // The modulo joins the last segment to the first, so a ring needs no doubled seam
                // vertex.
                const auto i1 = base + static_cast<std::uint32_t>(r * segments + (s + 1) % segments);
                const auto j0 = i0 + static_cast<std::uint32_t>(segments), j1 = i1 + static_cast<std::uint32_t>(segments);
                const Vec3 mid = (out.mesh.vertices[i0].position + out.mesh.vertices[j1].position) * 0.5f;
                // The point on the axis level with the middle of the quad; the line from it to the
                // quad points outward.
                const Vec3 centre = glm::mix(a, b, (static_cast<float>(r) + 0.5f) / static_cast<float>(rings));
                orientedTri(i0, j0, i1, mid - centre);
                orientedTri(i1, j0, j1, mid - centre);
            }
        // Closes an end with a fan that shares the ring's vertices. Its centre is pushed out by
        // half the first radius, which makes a low cone instead of a flat disc.
        auto cap = [&](int ring, const Vec3& centre, const Vec3& outward, int bone0, int bone1, float wgt) {
            const auto c = vertex(centre, outward, paint(centre, ring == 0 ? 0.0f : 1.0f), bone0, bone1, wgt);
            for (int s = 0; s < segments; ++s) {
                const auto i0 = base + static_cast<std::uint32_t>(ring * segments + s);
                const auto i1 = base + static_cast<std::uint32_t>(ring * segments + (s + 1) % segments);
                orientedTri(c, i0, i1, outward);
            }
        };
        if (capA) cap(0, a - axis * ra.x * 0.5f, -axis, boneA, boneB, 0.0f);
        // The tip's weight of 0.5 matches the end ring when blendFrom is below 1. With blendFrom 1
        // the ring stays at 0, so such tubes must name the same bone twice, as the gloves, boots
        // and goggle strap do.
        if (capB) cap(rings, b + axis * rb.x * 0.5f, axis, boneA, boneB, 0.5f);
    }

    // An ellipsoid centred at c with radii r, on one bone; `cut` above -1 keeps only the part whose
    // unit-sphere y is above it (a helmet shell).
    void ellipsoid(const Vec3& c, const Vec3& r, int bone, const Paint& paint, int rings = 10, int segments = 14) {
        const auto base = static_cast<std::uint32_t>(out.mesh.vertices.size());
        for (int i = 0; i <= rings; ++i) {
            const float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
            // One extra column repeats the seam, so the next vertex is found by adding 1, without
            // a modulo.
            for (int s = 0; s <= segments; ++s) {
                const float th = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const Vec3 unit(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
                const Vec3 p = c + unit * r;
                // Dividing by the radii gives the normal of the stretched sphere. The paint
                // receives the unit height, from 1 at the top to -1 at the bottom, unlike the 0 to
                // 1 along a tube.
                vertex(p, glm::normalize(unit / r), paint(p, unit.y), bone, bone, 0.0f);
            }
        }
        for (int i = 0; i < rings; ++i)
            for (int s = 0; s < segments; ++s) {
                const auto a = base + static_cast<std::uint32_t>(i * (segments + 1) + s);
                const auto b = a + 1, d = a + static_cast<std::uint32_t>(segments + 1), e = d + 1;
                const Vec3 mid = out.mesh.vertices[a].position;
                orientedTri(a, d, b, mid - c);
                orientedTri(b, d, e, mid - c);
            }
    }

    // An axis-aligned box on one bone.
    void box(const Vec3& c, const Vec3& half, int bone, const Color& color) {
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f}) {
                Vec3 n(0);
                n[axis] = sign;
                const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
                std::uint32_t idx[4];
                int k = 0;
                for (float su : {-1.0f, 1.0f})
                    for (float sv : {-1.0f, 1.0f}) {
                        Vec3 p = c + n * half[axis];
                        p[ua] += su * half[ua];
                        p[va] += sv * half[va];
                        // Corners are not shared between faces, 24 vertices in all, so each face
                        // keeps its own flat normal and the edges stay sharp.
                        idx[k++] = vertex(p, n, color, bone, bone, 0.0f);
                    }
                orientedTri(idx[0], idx[1], idx[2], n);
                orientedTri(idx[1], idx[3], idx[2], n);
            }
    }

    // A two-sided membrane over P(u, v) = mix(edgeA(u), edgeB(u), v), weighted from boneA(u) to boneB(u) by v.
    void membrane(const std::function<Vec3(float)>& edgeA, const std::function<Vec3(float)>& edgeB,
                  const std::function<int(float)>& boneA, const std::function<int(float)>& boneB,
                  const std::function<Color(float, float)>& paint, int channel, const Vec3& billow, bool foldToA,
                  int nu = 8, int nv = 6) {
        // Two sheets lie in the same place with opposite normals and windings, so the cloth shows
        // and is lit from either side. The membrane must roughly face z, since that axis decides
        // the winding.
        for (float face : {1.0f, -1.0f}) {
            const auto base = static_cast<std::uint32_t>(out.mesh.vertices.size());
            for (int i = 0; i <= nu; ++i)
                for (int j = 0; j <= nv; ++j) {
                    const float u = static_cast<float>(i) / static_cast<float>(nu);
                    const float v = static_cast<float>(j) / static_cast<float>(nv);
                    const Vec3 a = edgeA(u), b = edgeB(u);
                    // Zero along all four borders and 1 in the middle, so the cloth bulges while
                    // its edges stay on the limbs.
                    const float bulge = std::sin(kPi * u) * std::sin(kPi * v);
                    const Vec3 p = glm::mix(a, b, v) + billow * (0.25f * bulge);
                    const auto idx = vertex(p, Vec3(0, 0, face), paint(u, v), boneA(u), boneB(u), v);
                    // The flex is an offset for the fold. With foldToA it is zero at the arm edge
                    // and a - b at v = 1, which applied in full carries the far edge onto the arm.
                    // This reference holds only until the next vertex() call, which may move the
                    // list.
                    SkinnedMesh::Skin& s = out.skins[idx];
                    s.flexChannel = static_cast<std::uint8_t>(channel);
                    // Folding pulls the far edge toward the arm; the billow deepens as it folds.
                    s.flex = (foldToA ? (a - p) * v : Vec3(0)) + billow * bulge;
                }
            for (int i = 0; i < nu; ++i)
                for (int j = 0; j < nv; ++j) {
                    const auto a = base + static_cast<std::uint32_t>(i * (nv + 1) + j);
                    const auto b = a + 1, c = a + static_cast<std::uint32_t>(nv + 1), d = c + 1;
                    orientedTri(a, c, b, Vec3(0, 0, face));
                    orientedTri(b, c, d, Vec3(0, 0, face));
                }
        }
    }
};

// The clamp lets callers pass values outside 0 to 1, as both fades do.
Color mixc(const Color& a, const Color& b, float t) { return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)); }

// Uses floor, so negative input also lands in 0 to 1: -0.25 gives 0.75.
float fract(float x) { return x - std::floor(x); }

// The suit's paint on the body (torso, arms, legs) at a rest-space point.
Color bodyPaint(const Suit& s, const Vec3& p, float along, bool limb) {
    switch (s.pattern) {
    case Suit::Pattern::Stripes:
        // A trim stripe down the outer side of arms and legs and over the shoulders.
        if (limb && std::abs(p.z) < 0.018f) return s.trim;
        // Colours are taken at vertices only, so a band needs a ring inside it. The upper torso's
        // 4 steps from 1.12 to 1.47 put one at 1.3825; with 3 steps the nearest would be 1.353 and
        // 1.47, and the band would vanish.
        if (!limb && p.y > 1.36f && p.y < 1.42f) return s.trim;
        return s.body;
    case Suit::Pattern::Chevrons:
        // The |x| term lifts the lines away from the middle, giving V shapes that point down,
        // repeated every 1/6 metre on the front.
        if (!limb && fract((p.y - std::abs(p.x) * 1.4f) * 6.0f) < 0.28f && p.z > 0) return s.accent;
        // Reached only by the last ring of each arm or leg tube, so the accent sits at elbows,
        // wrists, knees and ankles.
        if (limb && along > 0.85f) return s.accent;
        return s.body;
    case Suit::Pattern::Bands:
        // On outstretched arms y hardly changes, so the |x| term is what carries the bands, one
        // per 0.2 metres, along them.
        return fract(p.y * 5.0f + std::abs(p.x) * 5.0f) < 0.45f ? s.accent : s.body;
    case Suit::Pattern::Fade:
        // Accent up to y = 0.2, body colour from 1.4, an even mix at 0.8.
        return mixc(s.accent, s.body, (p.y - 0.2f) / 1.2f);
    case Suit::Pattern::Stars: {
        // Cells of 1/9 metre, each row shifted by half a cell so that the dots are staggered. The
        // radius of 0.16 cells is about 0.018 metres.
        const float gx = fract(p.x * 9.0f + 0.5f * std::floor(p.y * 9.0f)), gy = fract(p.y * 9.0f);
        const float d = glm::length(Vec2(gx - 0.5f, gy - 0.5f));
        return d < 0.16f && p.z > -0.02f ? s.accent : s.body;
    }
    }
    return s.body;
}

Color wingPaint(const Suit& s, float u, float v) {
    // Marks the borders at the far ends of v and u. Pattern marks return before it is used, and
    // the fade ignores it.
    const float edge = v > 0.9f || u > 0.93f ? 1.0f : 0.0f;
    switch (s.pattern) {
    case Suit::Pattern::Stripes:
        if (fract(u * 3.0f) < 0.12f) return s.wingEdge;
        break;
    case Suit::Pattern::Chevrons:
        if (fract(u * 2.5f + v * 1.2f) < 0.18f) return s.wingEdge;
        break;
    case Suit::Pattern::Bands:
        if (fract(v * 3.0f) < 0.35f) return s.wingEdge;
        break;
    case Suit::Pattern::Fade:
        return mixc(s.wing, s.wingEdge, u * 0.9f + v * 0.3f);
    case Suit::Pattern::Stars:
        if (fract(u * 7.0f) < 0.2f && fract(v * 5.0f) < 0.25f) return s.wingEdge;
        break;
    }
    return edge > 0 ? mixc(s.wing, s.wingEdge, 0.6f) : s.wing;
}

}  // namespace

SkinnedMesh makeFlyerMesh(const Suit& s, bool wings) {
    Builder b;
    const Skeleton& k = skeleton();
    auto head = [&](int bone) { return k.bone(static_cast<size_t>(bone)).head; };
    // The inner lambda copies `limb`, which is gone once the outer one returns, but refers to the
    // suit, which outlives the tube calls that use it.
    auto body = [&](bool limb) { return [&s, limb](const Vec3& p, float along) { return bodyPaint(s, p, along, limb); }; };

    // Torso: pelvis to shoulders, wider across than deep.
    b.tube({0, 0.84f, 0}, {0, 1.12f, 0}, {0.16f, 0.11f}, {0.155f, 0.105f}, Pelvis, Spine, 0.6f, body(false), 3, 14, true, false);
    // Starts with the ring the lower torso ended on, 0.155 by 0.105 at y = 1.12, and neither tube
    // is capped there. Change both together, or a step and a hole appear.
    b.tube({0, 1.12f, 0}, {0, 1.47f, 0}, {0.155f, 0.105f}, {0.18f, 0.11f}, Spine, Chest, 0.3f, body(false), 4, 14, false, true);
    // Container on the back and the chest strap.
    b.box({0, 1.2f, -0.14f}, {0.14f, 0.2f, 0.05f}, Chest, mixc(s.body, Color(0.08f, 0.08f, 0.09f, 1), 0.6f));
    // Reaches z = 0.118, while the torso is about 0.108 deep here, so the strap shows as a thin
    // raised bar at the middle of the chest.
    b.box({0, 1.3f, 0.108f}, {0.15f, 0.02f, 0.01f}, Chest, s.trim);
    // Neck and head: skin under the helmet, the shell, the goggles and their strap.
    b.tube(head(Neck), head(Head) + Vec3(0, 0.05f, 0), {0.055f, 0.055f}, {0.05f, 0.05f}, Neck, Head, 0.5f,
           [](const Vec3&, float) { return Color(0.86f, 0.66f, 0.52f, 1); }, 2, 10);
    const Vec3 skull = head(Head) + Vec3(0, 0.11f, 0.01f);
    // Face and helmet are one ellipsoid told apart by paint alone: `up` is the height on the unit
    // sphere, `p` the rest-space point.
    b.ellipsoid(skull, {0.12f, 0.13f, 0.135f}, Head, [&s](const Vec3& p, float up) {
        // The face below the helmet's rim is skin.
        if (up < -0.2f && p.z > 0.03f) return Color(0.86f, 0.66f, 0.52f, 1);
        return up > 0.55f && std::abs(p.x) < 0.025f ? s.trim : s.helmet;
    });
    // Sunk into the skull, with its front at 0.145 from the skull's centre against the skull's own
    // 0.135, so a shallow lens stands out.
    b.ellipsoid(skull + Vec3(0, 0.005f, 0.085f), {0.105f, 0.045f, 0.06f}, Head,
                [&s](const Vec3& p, float up) {
                    (void)p;
                    return up > 0.4f ? mixc(s.visor, Color(1), 0.45f) : s.visor;  // a glint along the top
                },
                6, 12);
    // A straight rod through the head. The skull's half width is 0.12, so just the ends, at 0.123
    // plus their caps, come out at the sides.
    b.tube(skull + Vec3(-0.123f, 0.005f, 0.0f), skull + Vec3(0.123f, 0.005f, 0.0f), {0.02f, 0.02f}, {0.02f, 0.02f},
           Head, Head, 1.0f, [](const Vec3&, float) { return Color(0.1f, 0.1f, 0.11f, 1); }, 1, 8);

    // Arms, gloves, legs and boots on both sides.
    for (float side : {-1.0f, 1.0f}) {
        // Left is negative x; multiplying offsets by `side` mirrors one set of numbers to both
        // halves.
        const bool left = side < 0;
        const int upper = left ? LUpperarm : RUpperarm, fore = left ? LForearm : RForearm, hand = left ? LHand : RHand;
        const int thigh = left ? LThigh : RThigh, shin = left ? LShin : RShin, foot = left ? LFoot : RFoot;
        // Starts 0.03 inward from the shoulder joint, so that the arm overlaps the torso instead
        // of merely touching it.
        b.tube(head(upper) - Vec3(0.03f * side, 0, 0), head(fore), {0.062f, 0.062f}, {0.05f, 0.05f}, upper, fore, 0.7f,
               body(true), 4, 12, true, false);
        b.tube(head(fore), head(hand), {0.05f, 0.05f}, {0.04f, 0.04f}, fore, hand, 0.8f, body(true), 4, 12, false, false);
        b.tube(head(hand), head(hand) + Vec3(0.12f * side, 0, 0), {0.042f, 0.025f}, {0.035f, 0.018f}, hand, hand,
               1.0f, [&s](const Vec3&, float) { return s.gloves; }, 2, 10);
        // Raised 0.04 above the hip joint to overlap the pelvis, for the same reason as at the
        // shoulder.
        b.tube(head(thigh) + Vec3(0, 0.04f, 0), head(shin), {0.085f, 0.085f}, {0.062f, 0.062f}, thigh, shin, 0.75f,
               body(true), 5, 12, true, false);
        b.tube(head(shin), head(foot), {0.062f, 0.062f}, {0.045f, 0.045f}, shin, foot, 0.8f, body(true), 5, 12, false,
               false);
        b.tube(head(foot) + Vec3(0, 0.02f, -0.04f), head(foot) + Vec3(0, -0.03f, 0.17f), {0.05f, 0.045f},
               {0.04f, 0.03f}, foot, foot, 1.0f, [&s](const Vec3&, float) { return s.boots; }, 2, 10);

        if (!wings) continue;
        // Arm wing: leading edge along the arm, trailing edge from the wrist to the hip.
        const Vec3 shoulder = head(upper) + Vec3(0.02f * side, -0.02f, 0), wrist = head(hand) + Vec3(0.03f * side, -0.02f, 0);
        // Fixed points on the torso, not read from the skeleton, so they must be changed by hand
        // if its proportions change.
        const Vec3 armpit(0.15f * side, 1.36f, 0), hip(0.15f * side, 0.8f, 0);
        // u runs out along the arm and at the same time down the torso, v from arm to body. The
        // free edge from wrist to hip is therefore u = 1, which wingPaint() borders. The body side
        // hangs on the chest down to u = 0.45 and on the pelvis below.
        b.membrane([=](float u) { return glm::mix(shoulder, wrist, u); }, [=](float u) { return glm::mix(armpit, hip, u); },
                   [=](float u) { return u < 0.5f ? upper : fore; }, [](float u) { return u < 0.45f ? Chest : Pelvis; },
                   [&s](float u, float v) { return wingPaint(s, u, v); }, left ? flyerflex::LeftWing : flyerflex::RightWing,
                   Vec3(0, 0, -0.22f), true);
    }
    if (wings) {
        // Leg wing: between the legs from the crotch to the ankles.
        auto legPoint = [&](float side, float u) { return Vec3(0.09f * side * (1 - 0.2f * u), glm::mix(0.86f, 0.14f, u), -0.01f); };
        // u and v are swapped for wingPaint(), because here u runs down the legs; its v border
        // then falls on the hem between the ankles. With a leg on either side there is no edge to
        // fold in, so just the billow flexes.
        b.membrane([=](float u) { return legPoint(-1, u); }, [=](float u) { return legPoint(1, u); },
                   [](float u) { return u < 0.55f ? LThigh : LShin; }, [](float u) { return u < 0.55f ? RThigh : RShin; },
                   [&s](float u, float v) { return wingPaint(s, v, u); }, flyerflex::LegWing, Vec3(0, 0, -0.12f), false,
                   8, 4);
    }
    // The move is needed because a member of a local object is not moved implicitly; without it
    // the whole mesh would be copied.
    return std::move(b.out);
}

// Out-of-range indices are clamped before the lookup, so they share the entry of the first or last
// suit. The suit list must not be empty, as the upper limit would then be -1.
std::shared_ptr<const SkinnedMesh> FlyerMeshCache::flyer(int suitIndex, bool wings) {
    const int i = std::clamp(suitIndex, 0, static_cast<int>(suits().size()) - 1);
    // A missing entry is created as a null pointer and filled below. The cache keeps its own
    // reference, so a mesh outlives the callers that let go of it.
    auto& slot = flyers_[{i, wings}];
    if (!slot) slot = std::make_shared<const SkinnedMesh>(makeFlyerMesh(suit(i), wings));
    return slot;
}

std::shared_ptr<const SkinnedMesh> FlyerMeshCache::canopy(int suitIndex) {
    const int i = std::clamp(suitIndex, 0, static_cast<int>(suits().size()) - 1);
    // Keyed by suit alone, since wings make no difference to the canopy.
    auto& slot = canopies_[i];
    if (!slot) slot = std::make_shared<const SkinnedMesh>(makeCanopyMesh(suit(i)));
    return slot;
}

}  // namespace ws
