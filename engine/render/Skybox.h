#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace ws {

class TypeRegistry;

// The scene's sky. Its material's texture names a panorama ("sky_panorama");
// without one the sky is a gradient of topColor, horizonColor and groundColor.
// The material's colour tints it and its "_Rotation" float (degrees) turns it
// about the vertical. The gradient sky carries a cloud deck: `clouds` is the share
// of the sky it covers, cloudColor its sunlit tops, cloudShade its thick undersides.
// Content fields: material, topColor, horizonColor, groundColor, clouds, cloudColor, cloudShade.
class Skybox : public Component {
public:
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    float rotation() const { return material_.getFloat("_Rotation"); }
    void setRotation(float degrees) { material_.setFloat("_Rotation", degrees); }
    Color topColor() const { return top_; }
    Color horizonColor() const { return horizon_; }
    Color groundColor() const { return ground_; }
    float clouds() const { return clouds_; }
    Color cloudColor() const { return cloudColor_; }
    Color cloudShade() const { return cloudShade_; }

    static void registerType(TypeRegistry& registry);

private:
    Material material_;
    Color top_{0.28f, 0.5f, 0.85f, 1};
    Color horizon_{0.74f, 0.82f, 0.9f, 1};
    Color ground_{0.45f, 0.47f, 0.5f, 1};
    float clouds_ = 0;
    Color cloudColor_{0.97f, 0.97f, 0.98f, 1};
    Color cloudShade_{0.62f, 0.66f, 0.74f, 1};
};

}  // namespace ws
