/*
 * Passes the given registry on to Animator, the one type registered here.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"

namespace ws {

void registerAnimTypes(TypeRegistry& registry) { Animator::registerType(registry); }

}  // namespace ws
