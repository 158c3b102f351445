// Steady game frames and the autopilot's share of them.
//
// Times are this thread's CPU time. BM_GameFrame: a level started as `--level N` flown from
// the inputs the autopilot sent in a first run, replayed at the same frames with no
// autopilot, load excluded; frame_us is a game frame, floor_us the physics world's own
// steps for a frame (50 steps a second at 60 frames), stepped alone in the same run
// from points along the same flight: ratio = frame/floor (targets: frame_us <= 6,
// ratio <= 1.5).
//
// BM_AutopilotFrame: level N flown by the autopilot to its result, then the same
// level again with the inputs it sent replayed at the same frames and no autopilot
// (the same flight, checked by the finish time); autopilot_us is the difference a
// frame (target: <= 2 on every course).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameSetup.h"
#include "autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/level/UIcontrol.h"

namespace ws {
namespace {

// This thread's CPU time: on a machine shared with other work, wall time counts theirs too.
struct Clock {
    using time_point = double;
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
};

double secondsSince(Clock::time_point t) { return Clock::now() - t; }

class DataDir {
public:
    DataDir() : path_(std::filesystem::temp_directory_path() / ("ws-frame-bench-" + std::to_string(::getpid()))) {}
    ~DataDir() { std::filesystem::remove_all(path_); }
    std::string data() const { return (path_ / "data").string(); }

private:
    std::filesystem::path path_;
};

Options levelOptions(int level, const DataDir& dir) {
    Options o;
    o.headless = true;
    o.dataDir = dir.data();
    o.level = level;
    return o;
}

std::unique_ptr<Engine> start(benchmark::State& state, const Options& o) {
    std::string error;
    auto engine = GameSetup::makeEngine(o, error);
    if (!engine || !GameSetup::loadFirstScene(*engine, o)) {
        state.SkipWithError(("the level did not load: " + error).c_str());
        return nullptr;
    }
    return engine;
}

// Hands the recorded inputs to the game after the frame they were sent in.
class Replay : public EngineSystem {
public:
    explicit Replay(std::vector<Autopilot::SentInput> sent) : sent_(std::move(sent)) {}
    void endFrame(Engine& e) override {
        while (next_ < sent_.size() && sent_[next_].frame == e.time().frameCount()) {
            e.services().get<Input>()->push(sent_[next_++].event);
        }
    }

private:
    std::vector<Autopilot::SentInput> sent_;
    std::size_t next_ = 0;
};

// A level flown by the autopilot, as the inputs it sent and the frames it took.
struct Flight {
    std::vector<Autopilot::SentInput> sent;
    long long frames = 0;
    float finished = 0;
};

Flight fly(benchmark::State& state, const Options& o, double* seconds = nullptr) {
    Flight f;
    auto engine = start(state, o);
    if (!engine) return f;
    Autopilot& pilot = Autopilot::install(*engine, {.quitWhenDone = true, .record = true});
    engine->frame(GameSetup::kHeadlessFrame);  // the load's own frame
    const auto t0 = Clock::now();
    while (!engine->quitRequested() && engine->time().unscaledTime() < 600) engine->frame(GameSetup::kHeadlessFrame);
    if (seconds) *seconds += secondsSince(t0);
    f.frames = engine->time().frameCount();
    f.sent = pilot.sent();
    f.finished = UIcontrol::_Finishedtime;
    return f;
}

// The same flight from its inputs, without the autopilot, up to `frames`; the engine
// is left there.
std::unique_ptr<Engine> replay(benchmark::State& state, const Options& o, const Flight& f, long long frames,
                               std::unique_ptr<Replay>& feed, double* seconds = nullptr) {
    auto engine = start(state, o);
    if (!engine) return nullptr;
    feed = std::make_unique<Replay>(f.sent);
    engine->addSystem(feed.get());
    engine->frame(GameSetup::kHeadlessFrame);
    const auto t0 = Clock::now();
    while (engine->time().frameCount() < frames) engine->frame(GameSetup::kHeadlessFrame);
    if (seconds) *seconds += secondsSince(t0);
    return engine;
}

void BM_GameFrame(benchmark::State& state) {
    Log::setQuiet(true);
    DataDir dir;
    const Options o = levelOptions(static_cast<int>(state.range(0)), dir);
    const Flight f = fly(state, o);
    if (f.frames == 0) return;
    double frameSeconds = 0;
    for (auto _ : state) {
        std::unique_ptr<Replay> feed;
        auto engine = replay(state, o, f, f.frames, feed, &frameSeconds);
        if (!engine) break;
        engine->removeSystem(feed.get());
        if (UIcontrol::_Finishedtime != f.finished) {
            state.SkipWithError("the replayed flight did not finish as the flown one");
            break;
        }
    }
    // The floor: the physics world alone, stepped from a quarter, a half and three
    // quarters of the flight (the rest of those runs is thrown away).
    constexpr int kFloorSteps = 300;
    double floorSeconds = 0;
    for (double part : {0.25, 0.5, 0.75}) {
        std::unique_ptr<Replay> feed;
        auto engine = replay(state, o, f, static_cast<long long>(part * static_cast<double>(f.frames)), feed);
        if (!engine) break;
        engine->removeSystem(feed.get());
        PhysicsWorld& world = PhysicsSystem::of(*engine).world();
        const auto t0 = Clock::now();
        for (int i = 0; i < kFloorSteps; ++i) world.step(Time::kFixedStep);
        floorSeconds += secondsSince(t0);
    }
    const double frameUs = 1e6 * frameSeconds / (static_cast<double>(state.iterations()) * static_cast<double>(f.frames - 1));
    const double floorUs = 1e6 * floorSeconds / (3.0 * kFloorSteps) * (GameSetup::kHeadlessFrame / Time::kFixedStep);
    state.counters["frame_us"] = frameUs;
    state.counters["floor_us"] = floorUs;
    state.counters["ratio"] = frameUs / floorUs;
    Log::setQuiet(false);
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutopilotFrame(benchmark::State& state) {
    Log::setQuiet(true);
    DataDir dir;
    const Options o = levelOptions(static_cast<int>(state.range(0)), dir);
    double flownSeconds = 0;
    double replayedSeconds = 0;
    long long frames = 0;
    for (auto _ : state) {
        const Flight f = fly(state, o, &flownSeconds);
        if (f.frames == 0) break;
        frames = f.frames;
        std::unique_ptr<Replay> feed;
        auto engine = replay(state, o, f, f.frames, feed, &replayedSeconds);
        if (!engine) break;
        engine->removeSystem(feed.get());
        if (UIcontrol::_Finishedtime != f.finished) {
            state.SkipWithError("the replayed flight did not finish as the flown one");
            break;
        }
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(frames - 1);
    state.counters["autopilot_us"] = 1e6 * (flownSeconds - replayedSeconds) / n;
    state.counters["frame_us"] = 1e6 * flownSeconds / n;
    Log::setQuiet(false);
}
BENCHMARK(BM_AutopilotFrame)->DenseRange(1, 15)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ws
