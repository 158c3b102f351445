#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace ws {

PhysicsSystem* Joint::system() const { return &PhysicsSystem::of(engine()); }

void Joint::onEnable() { system()->jointEnabled(*this); }
void Joint::onDisable() { system()->jointDisabled(*this); }

}  // namespace ws
