#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace ws {

class TypeRegistry;

// Grass over a meadow: square patches of tufts (the mesh, "grass_patch") laid on a
// jittered grid over `size` (x, z metres round the object's origin, on its plane),
// each `patch` metres across, turned and of a height picked from `seed`, none touching
// a `clear` rectangle (x, z, half width, half length in the field's own metres). It is
// only something to look at: no collider, nothing headless reads it, and the patches
// are worked out on first use, so a run that never draws never makes them. Patches
// further than `drawDistance` (at High; lower qualities a share) are not drawn, and
// sink into the ground on their way there instead of popping.
// Content fields: size, patch, seed, clear, drawDistance, mesh, material.
class GrassField : public Component {
public:
    const std::string& mesh() const { return mesh_; }
    const Material& material() const { return material_; }
    Material& material() { return material_; }
    Vec2 size() const { return size_; }
    float drawDistance() const { return drawDistance_; }

    // Each patch's place in the field (translation, a quarter turn, the patch's scale);
    // none for a field of more than kMostPatches.
    const std::vector<Mat4>& patches() const;
    static constexpr size_t kMostPatches = 20000;

    void onCreate() override;

    static void registerType(TypeRegistry& registry);

private:
    std::string mesh_ = "grass_patch";
    Material material_;
    Vec2 size_{0, 0};
    float patch_ = 16;
    int seed_ = 1;
    std::vector<Vec4> clear_;
    float drawDistance_ = 110;
    mutable std::vector<Mat4> patches_;
    mutable bool made_ = false;
};

}  // namespace ws
