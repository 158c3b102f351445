#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;

// Gives a page its own view of the scene: Viewobj (say, a camera rig) is active
// exactly while the object this sits on is, so the page's code knows nothing of it.
class PageView : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Object> Viewobj;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ws
