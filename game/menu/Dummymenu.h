#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ws {

class TypeRegistry;

// Entry point for a plain level list: shows the loading overlay and loads the level.
class Dummymenu : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Object> Loadingset;

    void onStart() override;
    void Selectedlevel(int level);
};

}  // namespace ws
