#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

void registerAnimTypes(TypeRegistry& registry) {
    registry.add<Animator>("Animator")
        .field("controller", &Animator::controllerFile)
        .check("controller", [](const Animator& a) { return a.controllerProblem(); });
}

}  // namespace ws
