/*
 * Turns a quality level into concrete render settings and back into names, and picks a level from
 * a measured frame time. A level goes through profileFor to get its numbers, and changeProfile can
 * then overwrite single fields from text. The functions keep no state.
 */
#include "engine/render/Quality.h"

#include <charconv>

namespace ws {

// High leaves the switch and shares the final return, so a value outside the enum also gets the
// full settings.
QualityProfile profileFor(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return {.renderScale = 0.5f, .terrainDetail = false, .sceneryShare = 0.4f, .shadowMap = 0, .cloudLayers = 1};
        case Quality::Medium:
            return {.renderScale = 0.7f, .terrainDetail = true, .sceneryShare = 0.7f, .shadowMap = 512, .cloudLayers = 1};
        case Quality::High: break;
    }
    return {.renderScale = 1.0f, .terrainDetail = true, .sceneryShare = 1.0f, .shadowMap = 1024, .cloudLayers = 2};
}

// Entries apply from left to right, so a repeated name keeps its last value, and an error leaves
// the entries before it already applied. Empty entries are skipped, which lets a trailing comma
// pass.
std::optional<std::string> changeProfile(QualityProfile& profile, std::string_view changes) {
    while (!changes.empty()) {
        const size_t comma = changes.find(',');
        const std::string_view entry = changes.substr(0, comma);
        changes = comma == std::string_view::npos ? std::string_view() : changes.substr(comma + 1);
        if (entry.empty()) continue;
        const size_t eq = entry.find('=');
        const std::string_view key = entry.substr(0, eq);
        const std::string_view text = eq == std::string_view::npos ? std::string_view() : entry.substr(eq + 1);
        float value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text: "0.7x" stops at the x and is refused, as is an
        // entry without '='.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return "'" + std::string(entry) + "' needs NAME=NUMBER";
        if (key == "renderScale" && value > 0 && value <= 1) {
            profile.renderScale = value;
        } else if (key == "terrainDetail" && (value == 0 || value == 1)) {
            profile.terrainDetail = value == 1;
        } else if (key == "sceneryShare" && value >= 0 && value <= 1) {
            profile.sceneryShare = value;
        } else if (key == "shadowMap" && value >= 0 && value <= 4096) {
            // The fraction is cut off, so 512.9 gives 512 and 0.5 gives 0, which means the blob
            // shadow.
            profile.shadowMap = static_cast<int>(value);
        } else if (key == "cloudLayers" && (value == 0 || value == 1 || value == 2)) {
            profile.cloudLayers = static_cast<int>(value);
        } else {
            return "'" + std::string(entry) + "': no such setting, or out of its range";
        }
    }
    return std::nullopt;
}

const char* qualityName(Quality quality) {
    switch (quality) {
        case Quality::Low: return "low";
        case Quality::Medium: return "medium";
        case Quality::High: break;
    }
    return "high";
}

// Matches exactly, case included; these are the strings qualityName returns.
std::optional<Quality> parseQuality(std::string_view name) {
    if (name == "low") return Quality::Low;
    if (name == "medium") return Quality::Medium;
    if (name == "high") return Quality::High;
    return std::nullopt;
}

Quality nextQuality(Quality quality) {
    switch (quality) {
        case Quality::Low: return Quality::Medium;
        case Quality::Medium: return Quality::High;
        case Quality::High: break;
    }
    return Quality::Low;
}

// The input is Medium's cost, so High's limit leaves room for its extra work: 10 ms at 1.4 times
// is 14 ms, inside the 16.7 ms of a 60 Hz frame, while 12 ms would become 16.8.
Quality qualityForFrameTime(double ms) {
    // Measured on the menu's vista during a first launch (its warm-up and first pictures
    // share the cores): a level's fenced frame costs about what the probe reads, and High
    // about 1.4 times Medium's there: each is chosen where a level keeps 60 frames a second.
    if (ms <= 10.0) return Quality::High;
    if (ms <= 17.0) return Quality::Medium;
    return Quality::Low;
}

}  // namespace ws
