#pragma once
#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

// The loader: prepares the progress store, keeps the screen awake and opens the
// menu a second after it is created.
class Premenu : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    void onCreate() override;
    void Loadlevlnow();
};

}  // namespace ws
