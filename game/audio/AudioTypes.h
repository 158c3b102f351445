/*
 * Declares the single call that registers the game's sound managers.
 */
#pragma once

namespace ws {
class TypeRegistry;
void registerGameAudioTypes(TypeRegistry& registry);
}  // namespace ws
