/*
 * Loads the control settings from text entries, writes them back, and applies them to input
 * readings. read() goes through Reader, which swaps a missing or bad entry for its default and
 * reports the bad ones. throughDeadZone() works on a whole reading, while shape() and shapeDive()
 * bend a single value.
 */
#include "game/state/ControlSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <glm/geometric.hpp>

#include "engine/prefs/SettingsStore.h"

namespace ws {
namespace {

std::string fileOf(const SettingsStore& store) {
    return store.path().empty() ? std::string("settings") : store.path().string();
}

// The whole text must be one finite number: "1.5x" leaves a character over, and "inf" parses but
// is then refused. from_chars takes no leading space or plus sign either.
std::optional<float> parseNumber(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// %g keeps six significant digits and drops trailing zeros, so 0.1f gives "0.1" and not the longer
// value it has as a double.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

class Reader {
public:
    Reader(const SettingsStore* store, std::vector<std::string>* problems) : store_(store), problems_(problems) {}

    float range(std::string_view key, float lo, float hi, float fallback) {
        if (!store_ || !store_->has(key)) return fallback;
        const std::string text = store_->get(key);
        // Both ends are allowed. A value outside is not clamped to the nearer end but gives way to
        // the fallback.
        if (auto v = parseNumber(text); v && *v >= lo && *v <= hi) return *v;
        bad(key, text, "not a number from " + number(lo) + " to " + number(hi), number(fallback));
        return fallback;
    }
    bool choice(std::string_view key, std::string_view whenFalse, std::string_view whenTrue, bool fallback) {
        if (!store_ || !store_->has(key)) return fallback;
        const std::string text = store_->get(key);
        if (text == whenTrue) return true;
        if (text == whenFalse) return false;
        bad(key, text, "neither \"" + std::string(whenFalse) + "\" nor \"" + std::string(whenTrue) + "\"",
            std::string(fallback ? whenTrue : whenFalse));
        return fallback;
    }
    Vec2 offset(std::string_view key, float limit) {
        if (!store_ || !store_->has(key)) return Vec2(0.0f);
        const std::string text = store_->get(key);
        const size_t comma = text.find(',');
        if (comma != std::string::npos) {
            // The two halves stand or fall together; "0, 0" is refused for the space before its
            // second number.
            auto x = parseNumber(std::string_view(text).substr(0, comma));
            auto y = parseNumber(std::string_view(text).substr(comma + 1));
            if (x && y && std::fabs(*x) <= limit && std::fabs(*y) <= limit) return Vec2(*x, *y);
        }
        bad(key, text, "not \"x,y\" with each from -" + number(limit) + " to " + number(limit), "0,0");
        return Vec2(0.0f);
    }

private:
    void bad(std::string_view key, const std::string& text, const std::string& why, const std::string& used) {
        if (!problems_) return;
        problems_->push_back(fileOf(*store_) + ": \"" + std::string(key) + "\" is \"" + text + "\", " + why +
                             ": using " + used);
    }
    const SettingsStore* store_;
    std::vector<std::string>* problems_;
};

}  // namespace

float ControlSettings::shape(float value) const {
    // The defaults give the reading back bit for bit.
    float v = value;
    // pow of a negative base with a fractional exponent is NaN, so the curve bends the size and
    // the sign is put back: with curve 2, -0.5 becomes -0.25. Sensitivity comes after it and may
    // take the result beyond 1.
    if (curve != 1.0f) v = std::copysign(std::pow(std::fabs(v), curve), v);
    if (sensitivity != 1.0f) v *= sensitivity;
    return v;
}

float ControlSettings::shapeDive(float value) const {
    const float v = shape(value);
    return invertDive ? -v : v;
}

Vec3 ControlSettings::throughDeadZone(Vec3 reading) const {
    if (deadZone <= 0.0f) return reading;
    const float length = glm::length(reading);
    if (length <= deadZone) return Vec3(0.0f);
    // Stretches what lies beyond the dead zone, so the output rises from 0 without a jump. With a
    // dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5 in the same direction; lengths
    // above 1 give 1.
    const float stretched = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return reading * (stretched / length);
}

ControlSettings ControlSettings::read(const SettingsStore* store, std::vector<std::string>* problems) {
    Reader r(store, problems);
    ControlSettings c;
    c.sensitivity = r.range(kSensitivityKey, kMinSensitivity, kMaxSensitivity, c.sensitivity);
    c.curve = r.range(kCurveKey, kMinCurve, kMaxCurve, c.curve);
    c.invertDive = r.choice(kInvertDiveKey, "off", "on", c.invertDive);
    c.stickSize = r.range(kStickSizeKey, kMinStickSize, kMaxStickSize, c.stickSize);
    c.stickOffset = r.offset(kStickPositionKey, kMaxStickOffset);
    c.deadZone = r.range(kDeadZoneKey, 0.0f, kMaxDeadZone, c.deadZone);
    c.floating = r.choice(kStickModeKey, "fixed", "floating", c.floating);
    return c;
}

void ControlSettings::write(SettingsStore& store) const {
    store.set(kSensitivityKey, number(sensitivity));
    store.set(kCurveKey, number(curve));
    // These words must match the ones read() passes to choice(), or the setting falls back to its
    // default when read.
    store.set(kInvertDiveKey, invertDive ? "on" : "off");
    store.set(kStickSizeKey, number(stickSize));
    store.set(kStickPositionKey, number(stickOffset.x) + "," + number(stickOffset.y));
    store.set(kDeadZoneKey, number(deadZone));
    store.set(kStickModeKey, floating ? "floating" : "fixed");
}

}  // namespace ws
