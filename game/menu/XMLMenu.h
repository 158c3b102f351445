#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace ws {

class TypeRegistry;

// The splash scene's closer: a second after the splash starts, the loader scene replaces it.
class XMLMenu : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    void onStart() override;
    Routine CloseSplashscreen();
};

}  // namespace ws
