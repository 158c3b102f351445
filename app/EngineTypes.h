#pragma once

namespace ws {
class TypeRegistry;
// Registers the component types of every engine module.
void registerEngineTypes(TypeRegistry& registry);
}  // namespace ws
