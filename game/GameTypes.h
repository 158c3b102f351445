#pragma once

namespace ws {
class TypeRegistry;
// Registers every component type of the game with its fields and methods.
void registerGameTypes(TypeRegistry& registry);
}  // namespace ws
