#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ws {

// The player's graphics quality. Software GL is bound by fill rate, so the levers
// are the size the 3D view is drawn at and the work per pixel; the HUD is always
// drawn at the window's full size.
enum class Quality { Low, Medium, High };

struct QualityProfile {
    float renderScale = 1;       // share of the window's size the 3D view is drawn at
    bool terrainDetail = true;   // detail textures, strata and flowers on the ground
    float sceneryShare = 1;      // share of the scattered scenery drawn
    // Texels a side of the sun's shadow map round the player; 0 keeps the cheap blob
    // shadow under it (no depth pass, nothing else casts).
    int shadowMap = 1024;
    int cloudLayers = 2;         // reads of the cloud texture per sky pixel
};

QualityProfile profileFor(Quality quality);
// Changes `profile` by a list such as "renderScale=0.7,shadowMap=0" (the fields above by
// name), for measuring one setting against another; an error naming the bad entry.
std::optional<std::string> changeProfile(QualityProfile& profile, std::string_view changes);
const char* qualityName(Quality quality);  // "low", "medium", "high"
std::optional<Quality> parseQuality(std::string_view name);
// The next one on the settings page's button: low, medium, high, low...
Quality nextQuality(Quality quality);

// The first run's default, from the median cost in ms of the menu's frames drawn at
// Medium, timed until the driver finished them: the best quality whose levels would
// hold 60 frames a second.
Quality qualityForFrameTime(double mediumMedianMs);

}  // namespace ws
