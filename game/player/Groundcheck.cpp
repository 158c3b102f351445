/*
 * Keeps the player's Isground flag from the probe's contacts. Entering terrain sets it at once,
 * while leaving only starts a one-second countdown that a new contact cancels, so short hops do
 * not flicker between ground and air.
 */
#include "game/player/Groundcheck.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/wing.h"

namespace ws {
namespace {

bool isTerrain(const std::string& name) { return name == "Ramp" || name == "Ground"; }

}  // namespace

void Groundcheck::onTriggerEnter(const TriggerContact& contact) {
    const std::string& name = contact.other->name();
    Log::info("Col " + name);
    if (!isTerrain(name)) return;
    // Touching terrain again within the second keeps the contact.
    cancelInvoke("Checkflyposition");
    // Groundposition() runs only on the change from air to ground, not for further terrain touched
    // while grounded.
    if (!_wing->Isground) {
        _wing->Isground = true;
        _wing->Groundposition();
    }
}

void Groundcheck::onTriggerExit(const TriggerContact& contact) {
    const std::string& name = contact.other->name();
    Log::info("Col1 " + name);
    if (!isTerrain(name) || !_wing->Isground) return;
    // Each exit restarts the countdown: exits at 3.0 and 3.6 seconds release the contact at 4.6,
    // not 4.0.
    cancelInvoke("Checkflyposition");
    invoke("Checkflyposition", 1.0f);
}

void Groundcheck::Checkflyposition() { _wing->Isground = false; }

void Groundcheck::registerType(TypeRegistry& registry) {
    registry.add<Groundcheck>("Groundcheck")
        .field("_wing", &Groundcheck::_wing)
        .method("Checkflyposition", &Groundcheck::Checkflyposition);
}

}  // namespace ws
