#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class wing;

// On the player's ramp probe volume: a "Ramp" throws the player up by the
// ramp's height scale and forward.
class Rampcheck : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<wing> _wing;

    void onTriggerEnter(const TriggerContact& contact) override;
};

}  // namespace ws
