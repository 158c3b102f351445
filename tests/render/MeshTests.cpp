/*
 * Checks the built-in shapes by name at both detail levels: their size, unit normals, outward
 * winding and, for the solid ones, that the surface has no gaps. Each shape and detail pair
 * becomes its own test, and a list of solids feeds both parameterised suites, with the flat plane
 * added to the first alone. The plain tests at the end compare the two levels, try an unknown name
 * and look at the torus's opening.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/render/ProceduralMesh.h"

namespace ws {
namespace {

struct ShapeCase {
    const char* name;
    // Full width on each axis, not half; a flat shape has 0 on the axis it lacks.
    glm::vec3 size;  // bounding box extent
};

class BuiltinShape : public ::testing::TestWithParam<std::tuple<ShapeCase, int>> {};

// t is the position of the triangle's first index, so it steps by 3. The result isn't normalised:
// its length is twice the triangle's area, which does no harm where only the sign of a dot product
// counts.
glm::vec3 triangleNormal(const MeshData& m, size_t t) {
    const glm::vec3& a = m.vertices[m.indices[t]].position;
    const glm::vec3& b = m.vertices[m.indices[t + 1]].position;
    const glm::vec3& c = m.vertices[m.indices[t + 2]].position;
    return glm::cross(b - a, c - a);
}

TEST_P(BuiltinShape, HasDocumentedSizeAndFacesOutward) {
    auto [shape, detail] = GetParam();
    std::optional<MeshData> m = procedural::builtin(shape.name, detail);
    ASSERT_TRUE(m.has_value());
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    // Must come before the triangle loop, which looks vertices up by these indices without a
    // bounds check.
    for (std::uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());

    Bounds b = m->bounds();
    glm::vec3 extent = b.max - b.min;
    // Coarse polygons may fall a little inside the round shape, never outside it.
    float tolerance = detail == 0 ? 1e-3f : 0.15f;
    // The upper limit is tight at both levels and the lower one loosens with detail: a coarse
    // sphere of size 1 may measure 0.849 to 1.001. The added 1e-3 also gives the plane's zero
    // height some room.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(extent[axis], shape.size[axis] + 1e-3f) << "axis " << axis;
        EXPECT_GE(extent[axis], shape.size[axis] * (1 - tolerance) - 1e-3f) << "axis " << axis;
    }
    EXPECT_NEAR(glm::length(b.center()), 0.0f, 1e-3f);

    for (const MeshVertex& v : m->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        // Front faces (clockwise on screen) are where the normals point.
        glm::vec3 n = triangleNormal(*m, t);
        glm::vec3 vn = m->vertices[m->indices[t]].normal;
        ASSERT_GT(glm::dot(n, vn), 0.0f) << shape.name << " triangle " << t / 3;
    }
}

// A closed surface: after welding equal positions every edge is used by exactly
// two triangles, once in each direction. Catches holes and flipped triangles.
class ClosedShape : public BuiltinShape {};

TEST_P(ClosedShape, IsWatertightAndConsistentlyWound) {
    auto [shape, detail] = GetParam();
    MeshData m = *procedural::builtin(shape.name, detail);
    // Generators may repeat a position to give it several normals, as at a box's corners. Without
    // welding, those repeats would look like open edges. Keys are positions rounded to 1e-4, so
    // 0.5 becomes 5000.
    std::map<std::tuple<long, long, long>, int> weld;
    std::vector<int> id(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const glm::vec3& p = m.vertices[i].position;
        auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        // emplace leaves an existing entry alone and returns it, so a repeated position gets its
        // first id and a new one gets the next free number.
        id[i] = weld.emplace(key, static_cast<int>(weld.size())).first->second;
    }
    std::map<std::pair<int, int>, int> directed;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            // The modulo closes the triangle: corners 0-1, 1-2, then 2-0.
            int a = id[m.indices[t + e]], b = id[m.indices[t + (e + 1) % 3]];
            // Two corners welded into one would make an edge from a point to itself, as with a
            // sliver left at a sphere's pole.
            ASSERT_NE(a, b) << "degenerate triangle in " << shape.name;
            ++directed[{a, b}];
        }
    }
    for (const auto& [edge, count] : directed) {
        // Neighbours wound alike run along their shared edge in opposite directions, so a second
        // use in the same direction means one of them is flipped.
        ASSERT_EQ(count, 1) << shape.name << ": edge used twice in one direction";
        auto reverse = directed.find({edge.second, edge.first});
        ASSERT_NE(reverse, directed.end()) << shape.name << ": open edge";
    }
}

// Gives readable test names such as "torus_detail1". googletest needs them unique and made of
// letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<std::tuple<ShapeCase, int>>& info) {
    return std::string(std::get<0>(info.param).name) + "_detail" + std::to_string(std::get<1>(info.param));
}

// The torus's 1.16 by 0.16 comes from a ring of radius 0.5 with a tube of radius 0.08: 2 * (0.5 +
// 0.08) and 2 * 0.08.
const ShapeCase kClosed[] = {{"box", {1, 1, 1}},      {"sphere", {1, 1, 1}},
                             {"capsule", {1, 2, 1}},  {"cylinder", {1, 2, 1}},
                             {"torus", {1.16f, 1.16f, 0.16f}}};

// Six shapes at two details give twelve tests. The plane appears here only, since its border edges
// belong to one triangle each and would fail the closed check.
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltinShape,
                         ::testing::Combine(::testing::Values(kClosed[0], kClosed[1], kClosed[2], kClosed[3],
                                                              kClosed[4], ShapeCase{"plane", {10, 0, 10}}),
                                            ::testing::Values(0, 1)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShape,
                         ::testing::Combine(::testing::ValuesIn(kClosed), ::testing::Values(0, 1)), caseName);

TEST(BuiltinShape, CoarseLevelHasFewerTriangles) {
    for (const char* name : {"sphere", "capsule", "cylinder", "torus"}) {
        EXPECT_LT(procedural::builtin(name, 1)->triangleCount(), procedural::builtin(name, 0)->triangleCount()) << name;
    }
}

TEST(BuiltinShape, UnknownNameGivesNothing) { EXPECT_FALSE(procedural::builtin("teapot").has_value()); }

TEST(BuiltinShape, TorusOpeningFacesZ) {
    // The player flies through rings along their forward axis.
    MeshData m = *procedural::builtin("torus");
    // The tube reaches in to radius 0.42 and 0.08 to each side in z. A torus lying in another
    // plane would break the z limit.
    for (const MeshVertex& v : m.vertices) {
        float r = std::hypot(v.position.x, v.position.y);
        EXPECT_GT(r, 0.4f);
        EXPECT_LT(std::abs(v.position.z), 0.081f);
    }
}

}  // namespace
}  // namespace ws
