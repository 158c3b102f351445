/*
 * Adds the rate times the frame time to a running offset in each late update, then writes that
 * offset to the chosen texture.
 */
#include "game/scenery/MaterialMover.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace ws {

void MaterialMover::onLateUpdate() {
    // At the default rate a frame of 0.02 s adds 7 * 0.02 = 0.14 to x.
    uvOffset += uvAnimationRate * engine().time().deltaTime();

    auto* renderer = object().getComponent<MeshRenderer>();
    if (!renderer) {
        // Warns once per component, since the flag is not cleared here.
        if (!reportedMissing) Log::warning("MaterialMover on '" + object().path() + "' has no MeshRenderer");
        reportedMissing = true;
        return;
    }
    if (renderer->enabled()) renderer->setTextureOffset(textureName, uvOffset, materialIndex);
}

void MaterialMover::registerType(TypeRegistry& registry) {
    registry.add<MaterialMover>("MaterialMover")
        .field("materialIndex", &MaterialMover::materialIndex)
        .field("uvAnimationRate", &MaterialMover::uvAnimationRate)
        .field("textureName", &MaterialMover::textureName);
}

}  // namespace ws
