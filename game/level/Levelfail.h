#pragma once
#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

// Marks the level-fail screen; its retry and home buttons call the HUD's
// Resetlevl and Gotohome directly.
class Levelfail : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
};

}  // namespace ws
