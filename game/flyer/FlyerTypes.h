/*
 * Declares the one call that registers the flyer components' types.
 */
#pragma once

namespace ws {

class TypeRegistry;
void registerFlyerTypes(TypeRegistry& registry);

}  // namespace ws
