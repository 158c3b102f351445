#pragma once
#include <cstdint>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

namespace ws {

struct BoxShape {
    glm::vec3 halfExtents{0.5f};
};

struct SphereShape {
    float radius = 0.5f;
};

// Along the local y axis; `height` is the full height, caps included.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
};

// Static only. Triangles are index triples into `vertices` (collider-local space).
struct MeshShape {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// Static only. Sample (x, z) sits at collider-local (x * spacingX, heights[z * columns + x],
// z * spacingZ): the heights are the surface heights themselves. Each grid cell is split
// along its diagonal from (x + 1, z) to (x, z + 1); a terrain mesh drawn the same way
// matches the collision surface exactly.
struct HeightfieldShape {
    int columns = 0;  // samples along x
    int rows = 0;     // samples along z
    float spacingX = 1.0f;
    float spacingZ = 1.0f;
    std::vector<float> heights;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape, HeightfieldShape>;

}  // namespace ws
