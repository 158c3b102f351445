/*
 * Checks skinMesh, which takes a mesh, a bone palette and four flex values and writes the moved
 * vertices and the indices into a MeshData. The tests share one two-vertex mesh: the first vertex
 * hangs on bone 0 alone, the second is split evenly between bones 0 and 1 and flexes on channel 2.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"
#include "engine/render/SkinnedMesh.h"

namespace ws {
namespace {

SkinnedMesh twoVertices() {
    SkinnedMesh m;
    MeshVertex v;
    v.position = {1, 0, 0};
    v.normal = {0, 1, 0};
    m.mesh.vertices = {v, v};
    m.mesh.indices = {0, 1, 0};
    m.skins.resize(2);
    // With bone 0 in both slots the blend comes out the same whatever weight1 is.
    m.skins[0].bone0 = m.skins[0].bone1 = 0;
    m.skins[1].bone0 = 0;
    m.skins[1].bone1 = 1;
    m.skins[1].weight1 = 0.5f;
    m.skins[1].flexChannel = 2;
    m.skins[1].flex = {0, 0, 1};
    return m;
}

TEST(SkinnedMesh, VerticesFollowTheirBonesBlendedByWeightAndFlex) {
    const SkinnedMesh m = twoVertices();
    std::vector<Mat4> palette = {glm::translate(Mat4(1.0f), Vec3(0, 2, 0)),
                                 glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 0, 1))};
    MeshData out;
    skinMesh(m, palette, {0, 0, 0, 0}, out);
    ASSERT_EQ(out.vertices.size(), 2u);
    EXPECT_NEAR(glm::length(out.vertices[0].position - Vec3(1, 2, 0)), 0.0f, 1e-5f);
    // Half moved up by 2, half turned to (0, 1, 0).
    EXPECT_NEAR(glm::length(out.vertices[1].position - Vec3(0.5f, 1.5f, 0)), 0.0f, 1e-5f);
    // Bone 0 keeps the normal at (0, 1, 0) and bone 1 turns it to (-1, 0, 0). Their average is
    // only 0.71 long, so it has to be normalized after blending.
    EXPECT_NEAR(glm::length(out.vertices[1].normal), 1.0f, 1e-5f);
    skinMesh(m, palette, {0, 0, 1, 0}, out);
    EXPECT_NEAR(out.vertices[1].position.z, 1.0f, 1e-5f);  // flexed on its channel
    EXPECT_NEAR(out.vertices[0].position.z, 0.0f, 1e-5f);
    EXPECT_EQ(out.indices, m.mesh.indices);
}

TEST(SkinnedMesh, ASecondMeshOfTheSameSizeBringsItsOwnColours) {
    SkinnedMesh a = twoVertices(), b = twoVertices();
    b.mesh.vertices[0].color = {1, 0, 0, 1};
    MeshData out;
    skinMesh(a, {}, {0, 0, 0, 0}, out);
    // out already holds two vertices from a, so copying the unskinned attributes only when the
    // size changes would leave the colours of a.
    skinMesh(b, {}, {0, 0, 0, 0}, out);
    EXPECT_EQ(out.vertices[0].color, glm::vec4(1, 0, 0, 1));
}

TEST(SkinnedMesh, MissingBonesAreIdentity) {
    const SkinnedMesh m = twoVertices();
    MeshData out;
    skinMesh(m, {}, {0, 0, 0, 0}, out);
    EXPECT_EQ(out.vertices[0].position, Vec3(1, 0, 0));
    EXPECT_EQ(out.vertices[1].position, Vec3(1, 0, 0));
}

}  // namespace
}  // namespace ws
