/*
 * Declares the single call that registers the level component types.
 */
#pragma once

namespace ws {
class TypeRegistry;
void registerLevelTypes(TypeRegistry& registry);
}  // namespace ws
