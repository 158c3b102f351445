/*
 * Registers Levelfail by name alone, with no fields or methods.
 */
#include "game/level/Levelfail.h"

#include "engine/core/TypeRegistry.h"

namespace ws {

void Levelfail::registerType(TypeRegistry& registry) { registry.add<Levelfail>("Levelfail"); }

}  // namespace ws
