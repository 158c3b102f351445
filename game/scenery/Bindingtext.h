#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

// A text that names the player's current keys or gamepad buttons: each "{Boost}"
// (any action's name) in Format is replaced by its binding, so the controls card
// and the hints follow a remap. On the object of the Text.
class Bindingtext : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    std::string Format;  // "{Boost}", "Press {Boost} to boost"
    bool Pad = false;    // the gamepad's buttons instead of the keys

    // Bindings change on the settings page while the card is shown.
    void onEnable() override { apply(); }
    void onUpdate() override { apply(); }

private:
    void apply();
};

}  // namespace ws
