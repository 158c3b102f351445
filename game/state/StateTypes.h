/*
 * Declares the one call that registers the game/state component types.
 */
#pragma once

namespace ws {
class TypeRegistry;
void registerStateTypes(TypeRegistry& registry);
}  // namespace ws
