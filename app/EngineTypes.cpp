/*
 * Forwards the one registry it is given to the registration functions of the animation, audio,
 * physics, UI and render modules, in that fixed order.
 */
#include "app/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace ws {

void registerEngineTypes(TypeRegistry& registry) {
    registerAnimTypes(registry);
    registerAudioTypes(registry);
    registerPhysicsTypes(registry);
    registerUiTypes(registry);
    registerRenderTypes(registry);
}

}  // namespace ws
