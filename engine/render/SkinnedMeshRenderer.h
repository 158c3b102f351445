#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"

namespace ws {

// Draws a skinned mesh in the pose its owner sets (skin matrices, flex).
// Plain data; the GL backend skins it on the CPU each drawn frame.
class SkinnedMeshRenderer : public Component {
public:
    std::shared_ptr<const SkinnedMesh> mesh;
    std::vector<Mat4> palette;  // one skin matrix per bone; missing ones are identity
    std::array<float, SkinnedMesh::kFlexChannels> flex{};
    Material material;          // colour multiplies the vertex colours

    bool visible() const { return isActiveAndEnabled() && mesh && material.enabled; }
};

}  // namespace ws
