#include "engine/render/Quality.h"

namespace ws {

QualityProfile profileFor(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return {.renderScale = 0.5f, .terrainDetail = false, .sceneryShare = 0.4f, .shadowMap = 0, .cloudLayers = 1};
        case Quality::Medium:
            return {.renderScale = 0.75f, .terrainDetail = true, .sceneryShare = 0.7f, .shadowMap = 512, .cloudLayers = 1};
        case Quality::High: break;
    }
    return {.renderScale = 1.0f, .terrainDetail = true, .sceneryShare = 1.0f, .shadowMap = 1024, .cloudLayers = 2};
}

const char* qualityName(Quality quality) {
    switch (quality) {
        case Quality::Low: return "low";
        case Quality::Medium: return "medium";
        case Quality::High: break;
    }
    return "high";
}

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

Quality qualityForFrameTime(double ms) {
    // High draws about 1.8 times the pixels of Medium.
    if (ms <= 8.0) return Quality::High;
    if (ms <= 20.0) return Quality::Medium;
    return Quality::Low;
}

}  // namespace ws
