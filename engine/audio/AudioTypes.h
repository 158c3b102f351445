#pragma once

namespace ws {

class TypeRegistry;

// Registers AudioSource and AudioListener with the app's registry.
// AudioSource's methods by name: play, stop, setVolume(float), setMute(bool).
void registerAudioTypes(TypeRegistry& registry);

}  // namespace ws
