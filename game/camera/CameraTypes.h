/*
 * Declares the function that enters the camera types in a TypeRegistry.
 */
#pragma once

namespace ws {
class TypeRegistry;
void registerCameraTypes(TypeRegistry& registry);
}  // namespace ws
