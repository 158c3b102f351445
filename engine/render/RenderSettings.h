#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ws {

class TypeRegistry;

// The scene's air: ambient light and distance fog, which gives far terrain its
// hazy, aerial look, and a haze lying in the valley: heightFog per metre at its base,
// thinning by e every fogFalloff metres above it (0 none); the base lies at fogBase at
// z = 0 and rises fogSlope metres per metre toward +z (negative: down the valley).
// Content fields: ambient, fog, fogColor, fogStart, fogDensity, heightFog, fogBase,
// fogSlope, fogFalloff.
class RenderSettings : public Component {
public:
    Color ambient() const { return ambient_; }
    void setAmbient(const Color& c) { ambient_ = c; }
    bool fog() const { return fog_; }
    void setFog(bool on) { fog_ = on; }
    Color fogColor() const { return fogColor_; }
    void setFogColor(const Color& c) { fogColor_ = c; }
    float fogStart() const { return fogStart_; }
    float fogDensity() const { return fogDensity_; }
    void setFogDensity(float d) { fogDensity_ = d; }
    float heightFog() const { return heightFog_; }
    float fogBase() const { return fogBase_; }
    float fogSlope() const { return fogSlope_; }
    float fogFalloff() const { return fogFalloff_; }

    static void registerType(TypeRegistry& registry);

private:
    Color ambient_{0.36f, 0.40f, 0.48f, 1};
    bool fog_ = true;
    Color fogColor_{0.74f, 0.82f, 0.9f, 1};
    float fogStart_ = 80.0f;
    float fogDensity_ = 0.0008f;
    float heightFog_ = 0;
    float fogBase_ = 0;
    float fogSlope_ = 0;
    float fogFalloff_ = 60.0f;
};

}  // namespace ws
