#pragma once
#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

// The ear of the scene, normally on the active camera: 3D sources are
// attenuated by their distance to it.
class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    static void registerType(TypeRegistry& registry);
};

}  // namespace ws
