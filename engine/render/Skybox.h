#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace ws {

class TypeRegistry;

// The scene's sky. Its material's texture names a panorama ("sky_panorama");
// without one the sky is a gradient of topColor, horizonColor and groundColor.
// The material's colour tints it and its "_Rotation" float (degrees) turns it
// about the vertical. Content fields: material, topColor, horizonColor, groundColor.
class Skybox : public Component {
public:
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    float rotation() const { return material_.getFloat("_Rotation"); }
    void setRotation(float degrees) { material_.setFloat("_Rotation", degrees); }
    Color topColor() const { return top_; }
    Color horizonColor() const { return horizon_; }
    Color groundColor() const { return ground_; }

    static void registerType(TypeRegistry& registry);

private:
    Material material_;
    Color top_{0.28f, 0.5f, 0.85f, 1};
    Color horizon_{0.74f, 0.82f, 0.9f, 1};
    Color ground_{0.45f, 0.47f, 0.5f, 1};
};

}  // namespace ws
