#pragma once
#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

// Scrolls an arrow panel's main texture with the game time, so panels with the
// same settings move in step and one enabled late starts where the others are.
class ArrowPanelAnimation : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    // Texture units per second.
    float AnimationSpeed = 1.0f;
    // Scroll vertically (else horizontally).
    bool front = false;
    // Vertical scroll towards negative y.
    bool backward = false;
    // Horizontal scroll towards negative x.
    bool ToLeft = false;
    float offset = 0.0f;
    // The material that scrolls; the still coordinate is read from the first one.
    int indexValue = 0;

    void onPhysicsStep() override;

private:
    bool reportedMissing = false;
};

}  // namespace ws
