#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ws {

class TypeRegistry;

// The sun: a directional light shining along its object's forward (+z).
// Content fields: color, intensity.
class Light : public Component {
public:
    Color color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }

    static void registerType(TypeRegistry& registry);

private:
    Color color_{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity_ = 0.9f;
};

}  // namespace ws
