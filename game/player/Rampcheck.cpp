#include "game/player/Rampcheck.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "game/player/wing.h"

namespace ws {

void Rampcheck::onTriggerEnter(const TriggerContact& contact) {
    Object& other = *contact.other;
    if (other.name() != "Ramp") return;
    _wing->Jump(other.transform().localScale().y);
    // The tweens carry the player until the throw releases the body.
    _wing->thisobj->setKinematic(true);
}

void Rampcheck::registerType(TypeRegistry& registry) {
    registry.add<Rampcheck>("Rampcheck").field("_wing", &Rampcheck::_wing);
}

}  // namespace ws
