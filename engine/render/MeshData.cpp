/*
 * Measures a mesh's bounding box and joins one mesh onto another.
 */
#include "engine/render/MeshData.h"

#include <glm/common.hpp>

namespace ws {

Bounds MeshData::bounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box.
    Bounds b{vertices[0].position, vertices[0].position};
    for (const MeshVertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

void MeshData::append(const MeshData& other) {
    // Taken before the insert: with 4 vertices here, the other mesh's index 2 becomes 6.
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace ws
