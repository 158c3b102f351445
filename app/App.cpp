#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <dlfcn.h>

#include "app/ContentLocation.h"
#include "app/ContentValidator.h"
#include "app/CourseMap.h"
#include "app/GameSetup.h"
#include "app/ProcessEnd.h"
#include "app/ReplaySession.h"
#include "app/RunLoop.h"
#include "engine/core/ContentError.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/BasePath.h"
#include "engine/prefs/DataDir.h"

#ifndef WINGSUIT_VERSION
#define WINGSUIT_VERSION "0"
#endif

namespace ws {
namespace {

// The windowed run (window, GL, sound device) is a module beside the executable,
// loaded only here: a headless run starts without those libraries.
int runWindowed(const Options& options) {
    // Beside it in a build tree; in lib/wingsuit when installed (packaging/).
    std::filesystem::path module = executableDir() / "libwingsuit-window.so";
    const std::filesystem::path installed = executableDir() / ".." / "lib" / "wingsuit" / "libwingsuit-window.so";
    std::error_code ec;
    if (!std::filesystem::exists(module, ec) && std::filesystem::exists(installed, ec)) module = installed.lexically_normal();
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "wingsuit: cannot load the windowed run: %s\n", dlerror());
        return 1;
    }
    using Run = int (*)(const Options*);
    auto run = reinterpret_cast<Run>(dlsym(handle, "wingsuit_run_windowed"));
    if (!run) {
        std::fprintf(stderr, "wingsuit: %s has no windowed run\n", module.c_str());
        return 1;
    }
    const int code = run(&options);  // the module stays loaded until the process ends
    if (!kFreeEverythingAtExit) {
        // Everything kept is written by now (the engine and the window are gone).
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

}  // namespace

App::App(Options options) : options_(std::move(options)) { GameSetup::registerTypes(); }

App::~App() = default;

int App::run() {
    if (options_.help) {
        std::fputs(Options::usage(), stdout);
        return 0;
    }
    if (options_.version) {
        std::printf("wingsuit %s\n", WINGSUIT_VERSION);
        return 0;
    }
    if (options_.logLevel) {
        const std::string& l = *options_.logLevel;
        Log::setPrintLevel(l == "error" ? LogLevel::Error : l == "warn" ? LogLevel::Warning
                           : l == "debug" ? LogLevel::Debug : LogLevel::Info);
    }
    if (auto refused = GameSetup::checkOptions(options_)) {
        std::fprintf(stderr, "wingsuit: %s\n", refused->c_str());
        return 2;
    }
    if (auto refused = ReplaySession::takeHeader(options_)) {
        std::fprintf(stderr, "wingsuit: %s\n", refused->c_str());
        return 2;
    }
    ContentLocation content = ContentLocation::find(options_.contentDir, executableDir());
    if (!content.error.empty()) {
        std::fprintf(stderr, "wingsuit: %s\n", content.error.c_str());
        return 1;
    }
    options_.contentDir = content.content.string();
    for (const auto& dir : content.assetDirs) options_.assetDirs.push_back(dir.string());
    if (options_.validate) return validate();
    if (!options_.dataDir) {
        std::filesystem::path pref = userDataDir();
        if (!pref.empty()) options_.dataDir = pref.string();
    }
    if (!options_.headless) {
        openLogFile();
        return runWindowed(options_);
    }
    // Nothing flies a plain course map: the level's first frames are enough.
    if (options_.courseMap && !options_.autopilot && !options_.replay && !options_.frames) options_.frames = 2;
    if (int failed = setUp()) return failed;
    return runHeadless();
}

int App::validate() {
    const auto problems = ContentValidator::check(GameSetup::contentDir(options_), options_.seed);
    for (const auto& p : problems) std::fprintf(stdout, "%s\n", p.c_str());
    const size_t n = problems.size();
    std::fprintf(stdout, "%s: %zu problem%s\n", n ? "content invalid" : "content ok", n, n == 1 ? "" : "s");
    return n ? 1 : 0;
}

// A windowed game is often started from a menu, with nowhere to print to: keep the
// run's log beside the progress so a player can send it.
void App::openLogFile() {
    const std::filesystem::path dir = resolveDataDir(options_.dataDir);
    std::string error;
    if (!createPrivateDirectories(dir, error)) {
        Log::warning("no log file: " + error);
        return;
    }
    const std::filesystem::path file = dir / "wingsuit.log";
    if (!Log::setFile(file.string())) Log::warning("no log file: cannot write " + file.string());
}

int App::setUp() {
    std::string error;
    engine_ = GameSetup::makeEngine(options_, error);
    if (!engine_) {
        std::fprintf(stderr, "wingsuit: %s\n", error.c_str());
        return 2;  // an input script or trace file named on the command line
    }
    return GameSetup::loadFirstScene(*engine_, options_) ? 0 : 1;
}

namespace {

// A headless run: no events, even 1/60 s frames; --frame-stats times each frame's work.
class HeadlessFrontend : public RunFrontend {
public:
    explicit HeadlessFrontend(bool timed) : timed_(timed) {}
    float beginFrame(Engine&) override { return GameSetup::kHeadlessFrame; }
    int frameDone(Engine& e, double startMs, int) override {
        if (timed_) times_.push_back(RunLoop::nowMs() - startMs);
        if (e.contentFailure()) {
            std::fprintf(stderr, "wingsuit: %s\n", e.contentFailure()->c_str());
            return 1;
        }
        return kGoOn;
    }
    int finish(Engine&) override {
        if (times_.empty()) return 0;
        std::sort(times_.begin(), times_.end());
        auto at = [&](double q) { return times_[std::min(times_.size() - 1, static_cast<size_t>(q * static_cast<double>(times_.size())))]; };
        std::printf("frames %zu headless: median %.3f ms, p99 %.3f ms of work per frame (nothing drawn)\n", times_.size(),
                    at(0.5), at(0.99));
        return 0;
    }

private:
    bool timed_;
    std::vector<double> times_;  // ms per frame
};

}  // namespace

int App::runHeadless() {
    Engine& e = *engine_;
    HeadlessFrontend frontend(options_.frameStats);
    if (const int code = RunLoop::run(e, options_, frontend)) return code;
    if (const CourseMap* map = e.services().get<CourseMap>()) {
        if (std::string error = map->write(e); !error.empty()) {
            std::fprintf(stderr, "wingsuit: %s\n", error.c_str());
            return 1;
        }
        Log::info("course map written to " + map->file());
    }
    Log::info("stopped in scene \"" + e.sceneName() + "\" after " + std::to_string(e.time().unscaledTime()) + " s");
    return 0;
}

}  // namespace ws
