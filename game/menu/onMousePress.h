#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace ws {

class TypeRegistry;

class Object;

// On a pressable object: a press acts by the object's name. "Exit_Yes" and
// "Exit_No" answer the quit dialog; other names ("LB", "FShare", "Ach",
// "g_signin", "GotoUrl") do nothing.
class onMousePress : public Component, public ui::PointerHandler {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    void onPointerDown(const ui::PointerEventData& e) override;

    // The press itself, for pointers that do not come through the UI.
    void pressed();

private:
    Ref<Object> GameObj;
};

}  // namespace ws
