/*
 * Keeps bone bindings in step with the vertices as rigid parts are added, then poses the result on
 * the CPU: flex first, bones second, normals last.
 */
#include "engine/render/SkinnedMesh.h"

#include <glm/geometric.hpp>

namespace ws {

void SkinnedMesh::appendRigid(const MeshData& part, std::uint8_t bone) {
    mesh.append(part);
    Skin s;
    s.bone0 = s.bone1 = bone;
    // resize() fills only the new places, so earlier parts keep their bones.
    skins.resize(mesh.vertices.size(), s);
}

void skinMesh(const SkinnedMesh& rest, const std::vector<glm::mat4>& palette,
              const std::array<float, SkinnedMesh::kFlexChannels>& flex, MeshData& out) {
    const size_t n = rest.mesh.vertices.size();
    // Copies only when the counts differ, so a buffer reused between frames is not refilled each
    // time.
    if (out.vertices.size() != n) out.vertices = rest.mesh.vertices;
    if (out.indices.size() != rest.mesh.indices.size()) out.indices = rest.mesh.indices;
    const glm::mat4 identity(1.0f);
    for (size_t i = 0; i < n; ++i) {
        const MeshVertex& v = rest.mesh.vertices[i];
        const SkinnedMesh::Skin& s = i < rest.skins.size() ? rest.skins[i] : SkinnedMesh::Skin{};
        // A bone beyond the palette leaves its share of the vertex at rest.
        const glm::mat4& a = s.bone0 < palette.size() ? palette[s.bone0] : identity;
        const glm::mat4& b = s.bone1 < palette.size() ? palette[s.bone1] : identity;
        glm::vec3 p = v.position;
        // Flex is a rest-space offset, so it is added before the bones turn it.
        if (s.flexChannel > 0 && s.flexChannel < SkinnedMesh::kFlexChannels) p += s.flex * flex[s.flexChannel];
        const glm::vec4 p4(p, 1.0f), n4(v.normal, 0.0f);
        glm::vec3 pos, nor;
        if (s.weight1 <= 0.0f || s.bone0 == s.bone1) {
            pos = glm::vec3(a * p4);
            nor = glm::vec3(a * n4);
        } else {
            const float w0 = 1.0f - s.weight1;
            pos = glm::vec3(a * p4) * w0 + glm::vec3(b * p4) * s.weight1;
            nor = glm::vec3(a * n4) * w0 + glm::vec3(b * n4) * s.weight1;
        }
        const float len = glm::length(nor);
        MeshVertex& o = out.vertices[i];
        o.position = pos;
        // Blending shortens normals, and opposite ones can cancel out; then the rest normal stands
        // in.
        o.normal = len > 1e-6f ? nor / len : v.normal;
        o.uv = v.uv;  // the same buffer may carry another mesh of the same size (another suit)
        o.color = v.color;
    }
}

}  // namespace ws
