#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ws {

// The command line of the game.
struct Options {
    bool headless = false;
    bool validate = false;
    bool help = false;
    std::optional<std::string> scene;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::string> trace;
    std::vector<std::string> traceComponents{"wing", "Camfollow", "UIcontrol"};
    std::optional<std::string> inputScript;
    std::optional<std::string> contentDir;
    unsigned seed = 1;
    bool fullscreen = false;
    int width = 0, height = 0;  // 0: the default window size
    std::optional<int> level;  // start this level directly, as the menu's play action would
    int suit = 1;
    bool autopilot = false;  // play the level with the autopilot
    std::optional<int> frames;  // stop after this many frames
    bool frameStats = false;    // print frame time percentiles, triangles and draw calls at the end
    bool passTimes = false;     // with frameStats in a window: the mean time of each drawing pass
    std::optional<std::string> ab;        // with frameStats in a window: every other frame's quality changes
    std::optional<std::string> frameLog;  // with frameStats: each frame's time and load to this file
    std::optional<std::string> quality;  // "low", "medium" or "high" for this run, over the stored setting
    std::optional<std::string> screenshot;
    bool noUi = false;  // draw the 3D view only (the menu's level pictures)
    std::optional<double> at;
    bool version = false;
    std::optional<std::string> logLevel;  // "error", "warn", "info" or "debug"
    std::optional<std::string> record;  // write the run's input to this file
    std::optional<std::string> replay;  // play the run recorded in this file
    std::optional<int> fps;             // step frames evenly at this rate instead of the clock's
    std::optional<std::string> courseMap;  // draw the level from above to this PNG
    bool phone = false;                   // the phone's profile: GLES 3.0 at 2340x1080, touch only
    // Not flags: where the app found the generated sounds and font (after contentDir).
    std::vector<std::string> assetDirs;

    // Fills `out` or returns an error message naming the bad argument.
    static std::optional<std::string> parse(int argc, const char* const* argv, Options& out);
    static const char* usage();
};

}  // namespace ws
