#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace ws {

class SettingsStore;

// How steering input becomes a turn: the sensitivity and response curve of both
// axes, the dive axis inverted or not, and the on-screen stick's size, place, dead
// zone and fixed or floating mode. Kept in the settings store apart from progress.
// The defaults leave every reading exactly as it comes in.
struct ControlSettings {
    static constexpr std::string_view kSensitivityKey = "steer_sensitivity";
    static constexpr std::string_view kCurveKey = "steer_curve";
    static constexpr std::string_view kInvertDiveKey = "steer_invert_dive";
    static constexpr std::string_view kStickSizeKey = "stick_size";
    static constexpr std::string_view kStickPositionKey = "stick_position";
    static constexpr std::string_view kDeadZoneKey = "stick_dead_zone";
    static constexpr std::string_view kStickModeKey = "stick_mode";

    // The ranges a stored value must lie in; outside one the default applies.
    static constexpr float kMinSensitivity = 0.25f, kMaxSensitivity = 3.0f;
    static constexpr float kMinCurve = 0.5f, kMaxCurve = 3.0f;
    static constexpr float kMinStickSize = 0.5f, kMaxStickSize = 1.5f;
    static constexpr float kMaxStickOffset = 600.0f;  // canvas units each way
    static constexpr float kMaxDeadZone = 0.5f;

    float sensitivity = 1.0f;
    // The exponent of the response: 1 is linear, above 1 finer near the centre.
    float curve = 1.0f;
    bool invertDive = false;
    float stickSize = 1.0f;     // the pad's scale about its own centre
    Vec2 stickOffset{0.0f};     // canvas units from the pad's place in the HUD
    float deadZone = 0.0f;      // a fraction of the pad's radius that reads 0
    bool floating = false;      // the pad comes to where the finger lands

    // One steering axis: sign(v) * |v|^curve * sensitivity.
    float shape(float value) const;
    // The dive axis: shaped, and turned round when inverted.
    float shapeDive(float value) const;
    // The on-screen stick's reading past its dead zone: a reading shorter than the
    // zone is 0, a longer one keeps its direction and its length is stretched from
    // the zone's edge to the rim, so the reading grows from 0 without a jump.
    Vec3 throughDeadZone(Vec3 reading) const;

    // Bad or out-of-range entries keep their default; each is described in `problems`
    // (naming the file and the field) when given.
    static ControlSettings read(const SettingsStore* store, std::vector<std::string>* problems = nullptr);
    void write(SettingsStore& store) const;
};

}  // namespace ws
