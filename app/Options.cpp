/*
 * Reads the command line into an Options value, or returns one sentence saying why it is refused.
 * parse first goes through the arguments one by one, checking the form of each value as it is
 * read, and then checks which options may be used together. The second part waits until the loop
 * has ended, so the order of the arguments does not affect it. Values that need the type registry
 * or the disk are only stored here. After a refusal the Options may already hold the arguments
 * that came before the bad one.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/Quality.h"

namespace ws {
namespace {
// Empty parts are dropped, so "wing,,UIcontrol," gives "wing" and "UIcontrol". Spaces are kept as
// part of a name.
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    // After a trailing comma start equals the size; substr accepts that position and returns an
    // empty string, and the loop then ends because no comma is found.
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) out.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}
}  // namespace

// The text is a single literal joined from adjacent strings. The defaults and ranges in it are
// typed by hand, so a change to a limit in parse or to a default has to be repeated here.
const char* Options::usage() {
    return "usage: wingsuit [options]\n"
           "  --headless             run with no window and no sound device, as fast as possible\n"
           "  --scene NAME           start in scene NAME instead of the splash\n"
           "  --seconds N            stop after N seconds of real (unscaled) game time\n"
           "  --data-dir DIR         keep progress in DIR/progress.db\n"
           "  --input-script FILE    play input from FILE (JSON lines)\n"
           "  --trace FILE           write one JSON line per physics step\n"
           "  --trace-components A,B component types to trace (default wing,Camfollow,UIcontrol)\n"
           "  --validate             check every content file, print each problem, exit\n"
           "  --seed N               seed of the game's random numbers (default 1)\n"
           "  --level N              start level N directly (progress prepared as the loader does)\n"
           "  --suit K               the suit (1 to 5) for --level (default 1)\n"
           "  --autopilot            fly the level with the player's own controls (headless: stop at its result)\n"
           "  --fullscreen           start in fullscreen (F11 toggles)\n"
           "  --windowed             start in a window (the default)\n"
           "  --resolution WxH       window size (default 1280x720)\n"
           "  --frames N             stop after N frames\n"
           "  --frame-stats          time each frame until it is drawn, at a fixed 1/60 s game step; print\n"
           "                         median and p99 frame time, triangles, draw calls and peak memory at the end\n"
           "                         (headless: median and p99 of each frame's work, nothing drawn)\n"
           "  --pass-times           with --frame-stats in a window: also the mean ms of each drawing pass, each\n"
           "                         finished before the next (slower frames: for where the time goes)\n"
           "  --ab CHANGES           with --frame-stats in a window: every other frame drawn with the quality\n"
           "                         changed by CHANGES (e.g. renderScale=0.7,shadowMap=0); prints both medians\n"
           "  --frame-log FILE       with --frame-stats: one line per frame (ms, game s, triangles, draw calls)\n"
           "  --quality Q            low, medium or high for this run (the stored setting stays)\n"
           "  --screenshot FILE      write a PNG of the frame at --at seconds of the run (default 1 s), then exit\n"
           "  --at SECONDS           when to take the screenshot, in real (unscaled) seconds as --seconds\n"
           "  --no-ui                draw the 3D view without the UI over it\n"
           "  --content DIR          content folder (default: the installed one, or the build's)\n"
           "  --log-level LEVEL      error, warn, info (default) or debug\n"
           "  --record FILE          write the run's input to FILE, frame by frame (needs --level)\n"
           "  --replay FILE          play the run recorded in FILE, in its level, and stop when it ends\n"
           "  --fps N                step the frames evenly at N per second instead of by the clock\n"
           "  --course-map FILE      headless, with --level N: a PNG of the level from above; with --autopilot\n"
           "                         or --replay, the flown path over it coloured by speed\n"
           "  --phone                the phone's profile: GLES 3.0 at 2340x1080, mouse as touch, no keyboard\n"
           "  --version              print the version and exit\n";
}

// An option that is not given leaves its field in `o` untouched, so the caller's defaults hold.
// When an option is repeated, the later value replaces the earlier one.
std::optional<std::string> Options::parse(int argc, const char* const* argv, Options& o) {
    // Remembers that --suit appeared at all, since a suit equal to the default could not be told
    // from one that was never given.
    bool suitGiven = false;
    // argv[0] is the program, so reading starts at 1.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. The result is an error message or nothing, which is why callers write "if
        // (auto e = value(v)) return e".
        auto value = [&](std::string& out) -> std::optional<std::string> {
            if (i + 1 >= argc) return "option " + a + " needs a value";
            out = argv[++i];
            // An empty path would quietly mean the default place (the home data folder).
            if (out.empty()) return "option " + a + " needs a value, got an empty one";
            return std::nullopt;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--validate") {
            o.validate = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--phone") {
            o.phone = true;
        } else if (a == "--log-level") {
            if (auto e = value(v)) return e;
            if (v != "error" && v != "warn" && v != "info" && v != "debug") {
                return "--log-level needs error, warn, info or debug, got '" + v + "'";
            }
            o.logLevel = v;
        } else if (a == "--help" || a == "-h") {
            // Like --version, this only sets a flag: reading goes on, so a bad argument elsewhere
            // on the line is still refused.
            o.help = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--pass-times") {
            o.passTimes = true;
        } else if (a == "--ab") {
            if (auto e = value(v)) return e;
            // The changes are applied to a scratch profile just to find mistakes now. What is kept
            // is the text, to be applied again by whoever uses it.
            QualityProfile check;
            if (auto e = changeProfile(check, v)) return "--ab: " + *e;
            o.ab = v;
        } else if (a == "--frame-log") {
            if (auto e = value(v)) return e;
            o.frameLog = v;
        } else if (a == "--no-ui") {
            o.noUi = true;
        } else if (a == "--quality") {
            if (auto e = value(v)) return e;
            if (v != "low" && v != "medium" && v != "high") return "--quality needs low, medium or high, got '" + v + "'";
            o.quality = v;
        } else if (a == "--record" || a == "--replay") {
            // Both options store a file name in the same way; that they exclude each other is
            // checked after the loop.
            if (auto e = value(v)) return e;
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--course-map") {
            if (auto e = value(v)) return e;
            o.courseMap = v;
        } else if (a == "--fps") {
            if (auto e = value(v)) return e;
            int n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character that does not fit, so the end pointer has to
            // be compared too: "60x" would otherwise pass as 60. A number too large for int is
            // reported through ec.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 1 || n > 1000) {
                return "--fps needs a whole number from 1 to 1000, got '" + v + "'";
            }
            o.fps = n;
        } else if (a == "--frames") {
            if (auto e = value(v)) return e;
            int n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            // There is no upper limit apart from what an int can hold; 0 is refused because the
            // run must have at least one frame.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 1) return "--frames needs a whole number above 0, got '" + v + "'";
            o.frames = n;
        } else if (a == "--level" || a == "--suit") {
            if (auto e = value(v)) return e;
            int n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            // Only the form is checked here: whole numbers that fit an int pass, negative ones
            // included. Whether such a level can be started is decided when it is loaded.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return a + " needs a whole number, got '" + v + "'";
            if (a == "--level") {
                o.level = n;
            } else {
                o.suit = n;
                suitGiven = true;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--windowed") {
            // --windowed clears the same flag that --fullscreen sets, so the last of the two on
            // the line wins.
            o.fullscreen = false;
        } else if (a == "--resolution") {
            if (auto e = value(v)) return e;
            int w = 0, h = 0;
            char tail = 0;
            // The extra %c catches trailing text: "1280x720" fills two fields and passes,
            // "1280x720p" fills three and is refused, and "1280" fills one and is refused. Sizes
            // from 160x120 up to 16384x16384 are accepted, limits included.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 160 || h < 120 || w > 16384 || h > 16384) {
                return "--resolution needs WIDTHxHEIGHT, like 1280x720, got '" + v + "'";
            }
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot") {
            if (auto e = value(v)) return e;
            o.screenshot = v;
        } else if (a == "--at") {
            if (auto e = value(v)) return e;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // Refuses text with no number at its start, text left over after the number ("2.5s"),
            // and "inf", "nan" or an overflow such as "1e999", which strtod accepts as non-finite
            // results. Zero is allowed.
            if (end == v.c_str() || *end != '\0' || !std::isfinite(s) || s < 0) {
                return "--at needs a number of seconds, got '" + v + "'";
            }
            o.at = s;
        } else if (a == "--scene") {
            if (auto e = value(v)) return e;
            o.scene = v;
        } else if (a == "--seconds") {
            if (auto e = value(v)) return e;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // The same rules as for --at, so "0" is a valid length and "-1" is not.
            if (end == v.c_str() || *end != '\0' || !std::isfinite(s) || s < 0) {
                return "--seconds needs a number of seconds, got '" + v + "'";
            }
            o.seconds = s;
        } else if (a == "--data-dir") {
            if (auto e = value(v)) return e;
            o.dataDir = v;
        } else if (a == "--trace") {
            if (auto e = value(v)) return e;
            o.trace = v;
        } else if (a == "--trace-components") {
            if (auto e = value(v)) return e;
            // The given list replaces the default names and does not add to them. The names
            // themselves are checked later, in GameSetup::checkOptions, once the types are
            // registered.
            o.traceComponents = splitCommas(v);
        } else if (a == "--input-script") {
            if (auto e = value(v)) return e;
            o.inputScript = v;
        } else if (a == "--content") {
            if (auto e = value(v)) return e;
            o.contentDir = v;
        } else if (a == "--seed") {
            if (auto e = value(v)) return e;
            // An unsigned target makes from_chars refuse a minus sign, so "-1" is an error and
            // does not wrap round to a large seed.
            unsigned s = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), s);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return "--seed needs a whole number, got '" + v + "'";
            o.seed = s;
        } else {
            // Bare words end here too, as no option is positional. So does "--seed=5", because a
            // value has to be a separate argument.
            return "unknown option '" + a + "'";
        }
    }
    // A headless run draws nothing: refused rather than a run that writes no picture.
    if (o.headless && o.screenshot) return "--screenshot needs a window: it cannot be taken with --headless";
    if (o.record && o.replay) return "--record and --replay cannot be used together";
    // The level number alone decides this: --record with --scene but without --level is refused.
    if (o.record && !o.level) return "--record needs --level: a recording starts at the start of a level";
    // A replay is the whole input of its run: nothing else may play.
    if (o.replay && (o.autopilot || o.inputScript)) return "--replay plays its own input: it cannot be used with --autopilot or --input-script";
    // Tested before the general --suit rule at the end, so a replay with a suit gets this more
    // fitting message and is not told to add --level.
    if (o.replay && suitGiven) return "--replay flies the suit it was recorded with: --suit cannot be used with it";
    if (o.courseMap) {
        // Together with the --screenshot rule above, this means that a map and a screenshot cannot
        // come from the same run.
        if (!o.headless) return "--course-map draws without a window: add --headless";
        // Neither --autopilot nor --replay is required: with --level alone the map is accepted.
        if (!o.level && !o.replay) return "--course-map needs --level N (or a --replay, which names its level)";
        // Only the autopilot or a replay flies a level from its start to its end on its own.
        if (o.inputScript || o.scene || o.record) {
            return "--course-map maps a level flown by the autopilot or a replay: it cannot be used with "
                   "--input-script, --scene or --record";
        }
    }
    // A default suit does not trigger this, because suitGiven is set only by the option itself.
    if (suitGiven && !o.level) return "--suit needs --level: it picks the suit of a level started from the command line";
    return std::nullopt;
}

}  // namespace ws
