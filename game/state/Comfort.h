#pragma once
#include <string_view>

namespace ws {

class SettingsStore;

// The player's comfort switches, kept in the settings store apart from
// progress: camera shake, the speed effects (streaks, flame, sparks) and the
// field of view widening with speed. All on unless the player turned them off.
struct Comfort {
    static constexpr std::string_view kShakeKey = "comfort_shake";
    static constexpr std::string_view kSpeedEffectsKey = "comfort_speed_effects";
    static constexpr std::string_view kFovChangeKey = "comfort_fov_change";

    bool shake = true;
    bool speedEffects = true;
    bool fovChange = true;

    // Defaults without a store; any value but "off" reads as on.
    static Comfort read(const SettingsStore* store);
    // Flips one switch (by key) and stores it; returns the new value.
    static bool toggle(SettingsStore* store, std::string_view key);
};

}  // namespace ws
