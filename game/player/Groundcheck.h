#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class wing;

// On the player's ground probe volume: "Ground" and "Ramp" put the player in
// ground contact, released one second after leaving them.
class Groundcheck : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<wing> _wing;

    void onTriggerEnter(const TriggerContact& contact) override;
    void onTriggerExit(const TriggerContact& contact) override;
    void Checkflyposition();
};

}  // namespace ws
