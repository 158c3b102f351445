#pragma once

namespace ws {

class TypeRegistry;

// Registers RigidBody and the collider components with their content fields and
// methods callable by name. The app calls it once at start-up.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace ws
