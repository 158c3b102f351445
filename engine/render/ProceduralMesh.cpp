/*
 * Builds the built-in meshes as vertices and indices on the CPU. Most shapes pass a surface
 * function to a shared grid builder, which sets positions and normals without regard to winding. A
 * last pass then turns each triangle to agree with its normals and drops collapsed ones, so
 * normals must be set before it runs. A lookup by name picks the shape and its detail, and tries
 * the course, prop and scenery meshes for other names.
 */
#include "engine/render/ProceduralMesh.h"
#include "engine/render/CourseMeshes.h"
#include "engine/render/PropMeshes.h"
#include "engine/render/SceneryMeshes.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

namespace ws::procedural {

namespace {

constexpr float kPi = 3.14159265358979f;

// A (columns+1) x (rows+1) grid of vertices from a surface function; u and v run 0..1.
void addGrid(MeshData& m, int columns, int rows,
             const std::function<void(float u, float v, MeshVertex& out)>& surface) {
    // Indices count from here, so several grids can share one mesh, as the box's six faces do.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Both loops include the end, so a closed shape has two vertices at its seam, one with u = 0
    // and one with u = 1, and the texture does not run backwards across the last column. Columns
    // and rows must be at least 1, since both are divisors.
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            MeshVertex v;
            float u = static_cast<float>(i) / columns, w = static_cast<float>(j) / rows;
            v.uv = {u, w};
            surface(u, w, v);
            m.vertices.push_back(v);
        }
    }
    auto idx = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            m.indices.insert(m.indices.end(), {idx(i, j), idx(i + 1, j), idx(i, j + 1)});
            m.indices.insert(m.indices.end(), {idx(i + 1, j), idx(i + 1, j + 1), idx(i, j + 1)});
        }
    }
}

// A flat disc facing `normalY` (+1 up, -1 down) at height y.
void addDisc(MeshData& m, float radius, float y, float normalY, int segments) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f}, glm::vec4(1)});
    // The rim's last vertex repeats the first position, so the fan below needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / segments;
        glm::vec3 p{std::sin(a) * radius, y, std::cos(a) * radius};
        m.vertices.push_back({p, {0, normalY, 0}, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}, glm::vec4(1)});
    }
    for (int i = 0; i < segments; ++i)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

}  // namespace

// Compares each triangle's geometric normal with the sum of its vertex normals and swaps two
// corners when they point apart. Vertices are left as they are, even those no triangle uses any
// more.
void orientTriangles(MeshData& m) {
    std::vector<std::uint32_t> kept;
    kept.reserve(m.indices.size());
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const MeshVertex &va = m.vertices[a], &vb = m.vertices[b], &vc = m.vertices[c];
        glm::vec3 n = glm::cross(vb.position - va.position, vc.position - va.position);
        // The cross product's length is twice the area, so this drops triangles where that is
        // under 1e-7, such as those squeezed into a point at a sphere's poles.
        if (glm::dot(n, n) < 1e-14f) continue;
        if (glm::dot(n, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    m.indices = std::move(kept);
}

MeshData box(glm::vec3 size) {
    MeshData m;
    glm::vec3 h = size * 0.5f;
    // Each face: normal, and two in-plane axes spanning it.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // Faces share no vertices, 24 in all, so each keeps its own flat normal and the edges stay
    // hard.
    for (const auto& f : faces) {
        addGrid(m, 1, 1, [&](float u, float v, MeshVertex& out) {
            // A point on the cube from -1 to 1, scaled by the half size below. For size (2, 4, 6),
            // the +x face at u = v = 0 gives (1, -1, 1) and then (1, -2, 3).
            glm::vec3 p = f[0] + f[1] * (u * 2 - 1) + f[2] * (v * 2 - 1);
            out.position = p * h;
            out.normal = f[0];
        });
    }
    orientTriangles(m);
    return m;
}

MeshData sphere(float radius, int segments, int rings) {
    MeshData m;
    addGrid(m, segments, rings, [&](float u, float v, MeshVertex& out) {
        // Latitude runs from the south pole at v = 0 to the north pole at v = 1, and longitude 0
        // faces +z.
        float lon = u * 2 * kPi, lat = (v - 0.5f) * kPi;
        glm::vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
        out.position = n * radius;
        out.normal = n;
    });
    orientTriangles(m);
    return m;
}

MeshData capsule(float radius, float height, int segments, int capRings) {
    MeshData m;
    // The height includes both caps: height 2 with radius 0.5 puts the cap centres at -0.5 and
    // 0.5. Below two radii this is 0 and the shape is a plain sphere of that radius.
    float half = std::max(0.0f, height * 0.5f - radius);
    // Bottom cap, the straight part, and the top cap as one grid of latitudes.
    int rows = capRings * 2 + 1;
    addGrid(m, segments, rows, [&](float u, float v, MeshVertex& out) {
        float lon = u * 2 * kPi;
        // Rounded rather than truncated, as v * rows can fall just under the whole row number.
        int row = static_cast<int>(std::lround(v * rows));
        float lat, offset;
        // With capRings 6 there are 14 rows of vertices: 0 to 6 climb the bottom cap to its
        // equator, 7 to 13 go from the top cap's equator to the pole. Rows 6 and 7 share latitude
        // 0 but not offset, and the band between them is the straight wall.
        if (row <= capRings) {
            lat = -kPi / 2 + (kPi / 2) * static_cast<float>(row) / capRings;
            offset = -half;
        } else {
            lat = (kPi / 2) * static_cast<float>(row - capRings - 1) / capRings;
            offset = half;
        }
        glm::vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
        out.position = n * radius + glm::vec3(0, offset, 0);
        out.normal = n;
    });
    orientTriangles(m);
    return m;
}

MeshData cylinder(float radius, float height, int segments) {
    MeshData m;
    float h = height * 0.5f;
    addGrid(m, segments, 1, [&](float u, float v, MeshVertex& out) {
        float a = u * 2 * kPi;
        glm::vec3 n{std::sin(a), 0, std::cos(a)};
        out.position = n * radius + glm::vec3(0, v * height - h, 0);
        out.normal = n;
    });
    // The discs bring their own vertices with vertical normals, which keeps the rim sharp against
    // the wall's sideways ones.
    addDisc(m, radius, h, 1, segments);
    addDisc(m, radius, -h, -1, segments);
    orientTriangles(m);
    return m;
}

MeshData torus(float radius, float tubeRadius, int segments, int sides) {
    MeshData m;
    addGrid(m, segments, sides, [&](float u, float v, MeshVertex& out) {
        float a = u * 2 * kPi, b = v * 2 * kPi;
        // The ring lies in the xy plane with its hole along z; u goes round the ring and v round
        // the tube. The outer reach is radius + tubeRadius, 0.58 for the built-in torus.
        glm::vec3 ring{std::sin(a), std::cos(a), 0};
        glm::vec3 n = ring * std::cos(b) + glm::vec3(0, 0, std::sin(b));
        out.position = ring * radius + n * tubeRadius;
        out.normal = n;
    });
    orientTriangles(m);
    return m;
}

MeshData plane(float size, int divisions) {
    MeshData m;
    addGrid(m, divisions, divisions, [&](float u, float v, MeshVertex& out) {
        // Centred on the origin, so size 10 spans -5 to 5. There is one layer of triangles, facing
        // up.
        out.position = {(u - 0.5f) * size, 0, (v - 0.5f) * size};
        out.normal = {0, 1, 0};
    });
    orientTriangles(m);
    return m;
}

MeshData skyDome(int segments) {
    // Elevations in degrees: the horizon band, where fog and haze change fastest, gets most rings.
    static const float elevations[] = {-90, -40, -15, -6, -2, 0, 2, 5, 9, 15, 24, 36, 52, 70, 90};
    const int rows = static_cast<int>(std::size(elevations)) - 1;
    MeshData m;
    for (int j = 0; j <= rows; ++j) {
        float lat = elevations[j] * kPi / 180.0f;
        for (int i = 0; i <= segments; ++i) {
            float u = static_cast<float>(i) / segments;
            float lon = (u - 0.5f) * 2 * kPi;  // u = 0.5 looks along +z
            glm::vec3 d{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            // Seen from inside: the normal points at the viewer so the winding faces it.
            m.vertices.push_back({d, -d, {u, 0.5f + lat / kPi}, glm::vec4(1)});
        }
    }
    auto idx = [&](int i, int j) { return static_cast<std::uint32_t>(j * (segments + 1) + i); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < segments; ++i) {
            m.indices.insert(m.indices.end(), {idx(i, j), idx(i + 1, j), idx(i, j + 1)});
            m.indices.insert(m.indices.end(), {idx(i + 1, j), idx(i + 1, j + 1), idx(i, j + 1)});
        }
    // With the normals pointing inwards, this turns the front faces to the inside.
    orientTriangles(m);
    return m;
}

// Detail 0 or below gives the finer version and anything above it the coarser one; box and plane
// ignore it.
std::optional<MeshData> builtin(std::string_view name, int detail) {
    bool fine = detail <= 0;
    if (name == "box") return box();
    if (name == "sphere") return fine ? sphere(0.5f, 24, 16) : sphere(0.5f, 12, 8);
    if (name == "capsule") return fine ? capsule(0.5f, 2, 24, 6) : capsule(0.5f, 2, 12, 3);
    if (name == "cylinder") return fine ? cylinder(0.5f, 2, 24) : cylinder(0.5f, 2, 12);
    if (name == "torus") return fine ? torus(0.5f, 0.08f, 28, 8) : torus(0.5f, 0.08f, 16, 6);
    if (name == "plane") return plane(10, 1);
    // The first source that knows the name wins, so a course piece hides a prop or scenery piece
    // of the same name. The scenery result is returned as it comes, empty or not.
    if (auto piece = course(name, detail)) return piece;
    if (auto piece = prop(name, detail)) return piece;
    return scenery(name, detail);
}

}  // namespace ws::procedural
