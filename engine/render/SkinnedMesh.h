#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/MeshData.h"

namespace ws {

// A mesh bound to a skeleton at rest: every vertex follows up to two bones
// (skin matrices come from the skeleton, see engine/anim/Skeleton.h), and may
// bulge along `flex` by the amount of its flex channel (a wing's billow).
struct SkinnedMesh {
    static constexpr int kFlexChannels = 4;  // 0 is "none"
    struct Skin {
        std::uint8_t bone0 = 0, bone1 = 0;
        float weight1 = 0.0f;  // bone0 takes the rest
        std::uint8_t flexChannel = 0;
        glm::vec3 flex{0.0f};  // rest-space displacement at full flex
    };
    MeshData mesh;            // rest pose
    std::vector<Skin> skins;  // one per vertex

    // Appends `part` with every vertex on `bone`.
    void appendRigid(const MeshData& part, std::uint8_t bone);
};

// Positions and normals of `rest` posed by `palette` (one skin matrix per bone)
// and flexed by `flex` (per channel), written into `out` (same layout as rest).
void skinMesh(const SkinnedMesh& rest, const std::vector<glm::mat4>& palette,
              const std::array<float, SkinnedMesh::kFlexChannels>& flex, MeshData& out);

}  // namespace ws
