/*
 * Declares the single call that registers the menu's component types.
 */
#pragma once

namespace ws {
class TypeRegistry;
void registerMenuTypes(TypeRegistry& registry);
}  // namespace ws
