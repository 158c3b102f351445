/*
 * Turns the game clock into a texture offset at each physics step and writes it to one material of
 * the MeshRenderer on the same object. front picks the axis that scrolls, and each axis has its
 * own flag for the direction.
 */
#include "game/scenery/ArrowPanelAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace ws {

void ArrowPanelAnimation::onPhysicsStep() {
    // Computed afresh from the total time rather than added up, so the sign flips below do not
    // build on each other: speed 2 at 3 s gives 6, or -6 when reversed.
    offset = static_cast<float>(engine().time().time()) * AnimationSpeed;

    auto* renderer = object().getComponent<MeshRenderer>();
    if (!renderer) {
        if (!reportedMissing) Log::warning("ArrowPanelAnimation on '" + object().path() + "' has no MeshRenderer");
        reportedMissing = true;
        return;
    }
    const Vec2 first = renderer->textureOffset("_MainTex", 0);
    if (front) {
        if (backward) offset = -offset;
        renderer->setTextureOffset("_MainTex", Vec2(first.x, offset), indexValue);
    } else {
        if (ToLeft) offset = -offset;
        renderer->setTextureOffset("_MainTex", Vec2(offset, first.y), indexValue);
    }
}

void ArrowPanelAnimation::registerType(TypeRegistry& registry) {
    registry.add<ArrowPanelAnimation>("ArrowPanelAnimation")
        .field("AnimationSpeed", &ArrowPanelAnimation::AnimationSpeed)
        .field("front", &ArrowPanelAnimation::front)
        .field("backward", &ArrowPanelAnimation::backward)
        .field("ToLeft", &ArrowPanelAnimation::ToLeft)
        .field("offset", &ArrowPanelAnimation::offset)
        .field("indexValue", &ArrowPanelAnimation::indexValue);
}

}  // namespace ws
