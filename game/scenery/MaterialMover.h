#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ws {

class TypeRegistry;

// Scrolls one texture of one of its renderer's materials at a constant rate.
// The offset keeps accumulating while the renderer is off, so the texture is
// where it would have been when the renderer comes back.
class MaterialMover : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    int materialIndex = 0;
    // Texture units per second.
    Vec2 uvAnimationRate{7.0f, 0.0f};
    std::string textureName = "_MainTex";

    void onLateUpdate() override;

    Vec2 offset() const { return uvOffset; }

private:
    Vec2 uvOffset{0.0f};
    bool reportedMissing = false;
};

}  // namespace ws
