#pragma once
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace ws {

// The built-in shapes, sized like the usual engine primitives:
//   box       1 x 1 x 1, centred
//   sphere    diameter 1
//   capsule   radius 0.5, height 2, along y
//   cylinder  radius 0.5, height 2, along y, capped
//   torus     a ring in the x-y plane (flown through along z): tube centre at
//             radius 0.5, tube radius 0.08
//   plane     10 x 10 in x-z, facing +y
// `detail` 0 is the full mesh, 1 a coarse one for far away.
namespace procedural {

MeshData box(glm::vec3 size = glm::vec3(1));
MeshData sphere(float radius, int segments, int rings);
MeshData capsule(float radius, float height, int segments, int capRings);
MeshData cylinder(float radius, float height, int segments);
MeshData torus(float radius, float tubeRadius, int segments, int sides);
MeshData plane(float size, int divisions);
// The inside of a unit sphere for the sky: latitudes packed near the horizon,
// uv as an equirectangular panorama (u from the heading, v = 1 at the zenith).
MeshData skyDome(int segments);

// A built-in shape by name ("box", "sphere", "capsule", "cylinder", "torus", "plane", or
// one of the course pieces of CourseMeshes.h, the props of PropMeshes.h or the scenery
// meshes of SceneryMeshes.h).
std::optional<MeshData> builtin(std::string_view name, int detail = 0);
constexpr int kBuiltinDetailLevels = 2;

// Makes each triangle's winding agree with its vertex normals and drops
// triangles of zero area (grid poles).
void orientTriangles(MeshData& mesh);

}  // namespace procedural
}  // namespace ws
