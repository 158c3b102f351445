/*
 * Declares the one call that registers the scenery components.
 */
#pragma once

namespace ws {
class TypeRegistry;
void registerSceneryTypes(TypeRegistry& registry);
}  // namespace ws
