/*
 * Single entry point for registering the player's types with a registry.
 */
#pragma once

namespace ws {
class TypeRegistry;
void registerPlayerTypes(TypeRegistry& registry);
}  // namespace ws
