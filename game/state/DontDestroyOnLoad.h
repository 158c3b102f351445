#pragma once
#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

// Keeps its object alive across scene loads; that is all it does.
class DontDestroyOnLoad : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    void onCreate() override;
};

}  // namespace ws
