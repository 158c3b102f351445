/*
 * Reads and flips on/off entries straight in the settings store, where a missing entry and a
 * missing store both count as on.
 */
#include "game/state/Comfort.h"

#include "engine/prefs/SettingsStore.h"

namespace ws {
namespace {

bool on(const SettingsStore* store, std::string_view key) { return !store || store->get(key, "on") != "off"; }

}  // namespace

Comfort Comfort::read(const SettingsStore* store) {
    Comfort c;
    c.shake = on(store, kShakeKey);
    c.speedEffects = on(store, kSpeedEffectsKey);
    c.fovChange = on(store, kFovChangeKey);
    return c;
}

// Without a store nothing is kept, so each call returns false.
bool Comfort::toggle(SettingsStore* store, std::string_view key) {
    const bool next = !on(store, key);
    if (store) store->set(key, next ? "on" : "off");
    return next;
}

}  // namespace ws
