// Whole headless runs, as `wingsuit --headless --level N --autopilot` makes them:
// set-up, scene load and the level flown start to finish, in 1/60 s frames. The
// counter x_realtime is game seconds flown per wall-clock second (target: at
// least 1000); game_s is how long the flight was. BM_Level flies real levels; the
// Flighttest course runs until its result screen is up (at most 240 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/level/UIcontrol.h"

namespace ws {
namespace {

constexpr double kGameSeconds = 240;

// The flight is over: the level's complete or fail screen is up.
bool resultShown() {
    const UIcontrol* hud = UIcontrol::obj.get();
    if (!hud) return false;
    return (hud->Levelcompleteset && hud->Levelcompleteset->activeSelf()) ||
           (hud->Levelfailset && hud->Levelfailset->activeSelf());
}

// Game seconds per wall-clock second over the timed runs (the benchmarks use real time).
void reportFlight(benchmark::State& state, double flown) {
    state.counters["x_realtime"] = benchmark::Counter(flown, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["game_s"] = flown;
}

class TempDir {
public:
    TempDir() : path_(std::filesystem::temp_directory_path() / ("ws-flight-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The engine of one run with its first scene loaded, or none (the benchmark is skipped).
std::unique_ptr<Engine> startRun(benchmark::State& state, const Options& o) {
    std::string error;
    auto engine = GameSetup::makeEngine(o, error);
    if (!engine || !GameSetup::loadFirstScene(*engine, o)) {
        state.SkipWithError(("the scene did not load: " + error).c_str());
        return nullptr;
    }
    // The first frame belongs to the load: the scene's starts run and the terrain
    // collider gets its heights (with its edge table) there.
    engine->frame(GameSetup::kHeadlessFrame);
    return engine;
}

void runCourse(benchmark::State& state, const std::string& script, double seconds = kGameSeconds) {
    Log::setQuiet(true);
    TempDir dir;
    Options o;
    o.headless = true;
    o.scene = "Flighttest";
    o.dataDir = (dir.path() / "data").string();
    if (!script.empty()) {
        std::ofstream(dir.path() / "script.jsonl") << script;
        o.inputScript = (dir.path() / "script.jsonl").string();
    }
    double flown = 0;
    for (auto _ : state) {
        auto engine = startRun(state, o);
        if (!engine) break;
        while (engine->time().unscaledTime() + 1e-9 < seconds && !resultShown()) engine->frame(GameSetup::kHeadlessFrame);
        flown = engine->time().unscaledTime();
        benchmark::DoNotOptimize(engine->time().time());
    }
    if (seconds > 0) reportFlight(state, flown);
    Log::setQuiet(false);
}

// The set-up, the scene load and its first frame: the fixed part of every run.
void BM_FlighttestLoad(benchmark::State& state) { runCourse(state, "", 0); }
BENCHMARK(BM_FlighttestLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// Stick at rest: the glide through the rings to the meadow, the slide, the ramp
// throw and the finish at about 60 s, to the result screen after it.
void BM_FlighttestRestingStick(benchmark::State& state) { runCourse(state, ""); }
BENCHMARK(BM_FlighttestRestingStick)->Unit(benchmark::kMillisecond)->UseRealTime();

// Steering, the booster and the parachute, as in the demonstration script: the
// canopy drifts down until the level clock runs out, to the fail screen.
void BM_FlighttestDemoInput(benchmark::State& state) {
    std::ifstream in(std::filesystem::path(WINGSUIT_CONTENT_DIR) / "scripts" / "flightdemo.jsonl");
    runCourse(state, std::string(std::istreambuf_iterator<char>(in), {}));
}
BENCHMARK(BM_FlighttestDemoInput)->Unit(benchmark::kMillisecond)->UseRealTime();

// A level started as `wingsuit --headless --level N [--autopilot]` makes it: the
// set-up and the scene load alone (range 0), or the level flown by the autopilot
// to its result screen (range 1); the load includes the first frame. Level 1 is a
// hand-laid course, level 15 the longest generated one.
void BM_Level(benchmark::State& state) {
    Log::setQuiet(true);
    TempDir dir;
    Options o;
    o.headless = true;
    o.level = static_cast<int>(state.range(0));
    o.autopilot = state.range(1) != 0;
    o.dataDir = (dir.path() / "data").string();
    double flown = 0;
    for (auto _ : state) {
        auto engine = startRun(state, o);
        if (!engine) break;
        if (o.autopilot) {
            while (!engine->quitRequested() && engine->time().unscaledTime() < 600) engine->frame(GameSetup::kHeadlessFrame);
        }
        flown = engine->time().unscaledTime();
        benchmark::DoNotOptimize(flown);
    }
    if (o.autopilot) reportFlight(state, flown);
    Log::setQuiet(false);
}
// Every level flown (target: x_realtime >= 2000 on each); the load alone for the first and the last.
BENCHMARK(BM_Level)
    ->ArgsProduct({{1, 15}, {0}})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {1}})
    ->ArgNames({"level", "flown"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace ws
