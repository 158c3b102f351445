/*
 * Keeps the player's steering and bindings in memory and in step with the settings store. The
 * constructor loads both, setSteering() replaces the steering whole, and key and pad changes both
 * finish in keep(). The store is a borrowed pointer, so it must outlive this object.
 */
#include "game/state/Controls.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"

namespace ws {

Controls::Controls(SettingsStore* store) : store_(store) {
    std::vector<std::string> problems;
    steering_ = ControlSettings::read(store, &problems);
    bindings_ = Bindings::read(store, &problems);
    // Both readers add to one list, so their problems are logged together once loading is done.
    for (const std::string& p : problems) Log::warning(p);
}

void Controls::setSteering(const ControlSettings& steering) {
    steering_ = steering;
    if (store_) steering_.write(*store_);
}

Bindings::Change Controls::bindKey(Action action, std::string_view key) { return keep(bindings_.bindKey(action, key)); }

Bindings::Change Controls::bindPad(Action action, std::string_view button) {
    return keep(bindings_.bindPad(action, button));
}

Bindings::Change Controls::keep(Bindings::Change change) {
    // A refused binding is not written, but its message is still logged and returned to the
    // caller.
    if (change.bound && store_) bindings_.write(*store_);
    Log::info("controls: " + change.message);
    return change;
}

ControlSettings Controls::steeringOf(Engine& engine) {
    const Controls* c = engine.services().get<Controls>();
    // Returned by value: a caller sees later changes only by asking again.
    return c ? c->steering() : ControlSettings{};
}

Bindings Controls::bindingsOf(Engine& engine) {
    const Controls* c = engine.services().get<Controls>();
    return c ? c->bindings() : Bindings{};
}

}  // namespace ws
