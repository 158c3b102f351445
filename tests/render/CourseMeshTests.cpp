#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/CourseMeshes.h"
#include "engine/render/ProceduralMesh.h"
#include "tests/render/MeshChecks.h"

namespace ws {
namespace {

struct Piece {
    const char* name;
    glm::vec3 lo, hi;  // where every vertex must lie
};

const Piece kPieces[] = {
    {"outcrop", {-0.62f, -0.5f, -0.57f}, {0.62f, 0.5f, 0.57f}},
    {"launch_deck", {-5.0f, -0.25f, -12.5f}, {6.5f, 4.5f, 0.0f}},
    {"course_ring", {-0.6f, -0.6f, -0.1f}, {0.6f, 0.6f, 0.1f}},
    {"stunt_marker", {-0.7f, -0.7f, -0.1f}, {0.7f, 0.7f, 0.1f}},
    {"save_frame", {-0.52f, -0.52f, -0.65f}, {0.52f, 0.52f, 0.65f}},
    {"finish_post", {-0.76f, -1.0f, -0.76f}, {0.76f, 1.06f, 0.76f}},
};

TEST(CourseMeshes, EachStaysInItsBoxFacesOutAndHasACoarserFarMesh) {
    for (const Piece& piece : kPieces) {
        SCOPED_TRACE(piece.name);
        auto fine = procedural::builtin(piece.name, 0), coarse = procedural::builtin(piece.name, 1);
        ASSERT_TRUE(fine && coarse);
        EXPECT_LE(coarse->triangleCount(), fine->triangleCount());
        for (const MeshData* m : {&*fine, &*coarse}) {
            test::expectInside(*m, piece.lo, piece.hi);
            test::expectFacesOut(*m);
        }
        auto again = procedural::builtin(piece.name, 0);
        ASSERT_EQ(again->vertices.size(), fine->vertices.size());
        for (size_t i = 0; i < fine->vertices.size(); ++i) ASSERT_EQ(again->vertices[i].position, fine->vertices[i].position);
    }
    EXPECT_FALSE(procedural::course("outcrop2", 0));
}

// The player stands on the collider's top at its front edge and runs off it: the rock
// shows a flat top there and nothing of it stands out past the box in its upper part.
TEST(CourseMeshes, OutcropTopIsTheBoxTopAndItsUpperWallsStayInside) {
    auto m = procedural::builtin("outcrop", 0);
    ASSERT_TRUE(m);
    float frontRim = -1;
    for (const MeshVertex& v : m->vertices) {
        if (v.position.y > 0.3f) {
            EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-4f);
            EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-4f);
        }
        if (v.position.y > 0.5f - 1e-5f && std::abs(v.position.x) < 0.1f) frontRim = std::max(frontRim, v.position.z);
    }
    EXPECT_NEAR(frontRim, 0.5f, 1e-4f);
    EXPECT_NEAR(m->bounds().max.y, 0.5f, 1e-5f);
    // The top's facets are flat and face up.
    int up = 0;
    for (const MeshVertex& v : m->vertices)
        if (v.position.y > 0.5f - 1e-5f && v.normal.y > 0.999f) ++up;
    EXPECT_GT(up, 100);
}

// A marker, ring or save point flown through must not hide the player: their middles are open.
TEST(CourseMeshes, TargetsAreOpenInTheMiddle) {
    struct Case {
        const char* name;
        float clear;  // no vertex this close to the middle in x and y
        bool square;  // measured as a square's half side, else as a radius
    };
    for (const Case& c : {Case{"course_ring", 0.4f, false}, Case{"stunt_marker", 0.3f, false},
                          Case{"save_frame", 0.4f, true}}) {
        auto m = procedural::builtin(c.name, 0);
        ASSERT_TRUE(m) << c.name;
        for (const MeshVertex& v : m->vertices) {
            const float away = c.square ? std::max(std::abs(v.position.x), std::abs(v.position.y))
                                        : glm::length(glm::vec2(v.position));
            ASSERT_GT(away, c.clear) << c.name;
        }
    }
}

TEST(CourseMeshes, RingsOuterRimIsBrighterThanItsInnerRim) {
    auto m = procedural::builtin("course_ring", 0);
    ASSERT_TRUE(m);
    float outer = 0, inner = 10;
    for (const MeshVertex& v : m->vertices) {
        const float r = glm::length(glm::vec2(v.position));
        const float light = v.color.r + v.color.g + v.color.b;
        if (r > 0.575f) outer = std::max(outer, light);
        if (r < 0.425f) inner = std::min(inner, light);
    }
    EXPECT_GT(outer, inner * 1.5f);
}

}  // namespace
}  // namespace ws
