#pragma once

namespace ws {

class TypeRegistry;

// Registers the animation module's components (Animator) with the app's registry.
void registerAnimTypes(TypeRegistry& registry);

}  // namespace ws
