/*
 * Declares the single call that registers the ad component types.
 */
#pragma once

namespace ws {
class TypeRegistry;
void registerAdsTypes(TypeRegistry& registry);
}  // namespace ws
