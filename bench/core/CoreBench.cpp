// Costs of the engine core: frame dispatch, delayed calls, scene loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "bench/PairedFrames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace ws {
namespace {

// A component whose update is a single addition stands in for game code, so the measured times are
// mostly the engine's own. The benchmarks put it on many objects and time whole frames, time one
// delayed call among many pending ones, or load it from a generated scene file. Set-up and the
// first frames run before the timed loops. The frames of loaded and nearly empty engines are
// compared to find what idle objects cost.
class Spinner : public Component {
public:
    float angle = 0;
    int calls = 0;
    void onUpdate() override { angle += 0.5f; }
    void Tick() { ++calls; }
};

// Makes the type, its field and its method known by name, which the scene file needs for "Spinner"
// and "angle". The library may call a benchmark function several times to choose an iteration
// count, so this can run repeatedly in one process.
void registerSpinner() {
    TypeRegistry::instance().add<Spinner>("Spinner").field("angle", &Spinner::angle).method("Tick", &Spinner::Tick);
}

// One frame with no physics step due: the cost is the update and late-update passes.
void BM_FrameDispatch(benchmark::State& state) {
    registerSpinner();
    Engine e(EngineConfig{});
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) e.createObject("o")->addComponent<Spinner>();
    // One frame outside the loop takes the first-frame work of the new components out of the
    // measurement.
    e.frame(0.0f);
    for (auto _ : state) e.frame(0.0f);
    // The rate flag gives components per second over all iterations and the invert flag turns it
    // into seconds per component: 10000 components in a 50 microsecond frame give 5e-9, shown as
    // 5n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

// What a static object with no per-frame hook costs a frame: frames of an engine holding
// `n` of them against frames of an empty one, in the same run (target: 0).
class Inert : public Component {};

void BM_StaticObjectFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine empty(EngineConfig{});
    Engine full(EngineConfig{});
    // Both engines get the same updating component, so the rocks are the one difference between
    // them.
    for (Engine* e : {&empty, &full}) e->createObject("mover")->addComponent<Spinner>();
    for (int i = 0; i < n; ++i) full.createObject("rock")->addComponent<Inert>();
    empty.frame(1.0f / 60.0f);
    full.frame(1.0f / 60.0f);
    pairedFrames(state, empty, full, 200, 1.0f / 60.0f, n, "ns_per_static_object");
}
BENCHMARK(BM_StaticObjectFrame)->Arg(10000);

// Scheduling and cancelling one call among n pending ones.
void BM_ScheduleAndCancel(benchmark::State& state) {
    registerSpinner();
    Engine e(EngineConfig{});
    const int n = static_cast<int>(state.range(0));
    std::vector<Spinner*> comps;
    for (int i = 0; i < 100; ++i) comps.push_back(e.createObject("o")->addComponent<Spinner>());
    // Delays run from 10 to 106 seconds over 100 components, and no frame is run here, so nothing
    // comes due and the pending count stays at n.
    for (int i = 0; i < n; ++i) comps[static_cast<size_t>(i % 100)]->invoke("Tick", 10.0f + static_cast<float>(i % 97));
    Spinner* probe = comps[7];
    for (auto _ : state) {
        // The probe's call has its own name, so cancelling by that name leaves the probe's pending
        // Tick calls alone and each pass starts from the same n.
        probe->invoke("Other", 5.0f);
        benchmark::DoNotOptimize(probe->isInvoking("Other"));
        probe->cancelInvoke("Other");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ScheduleAndCancel)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oLogN);

void BM_LoadScene(benchmark::State& state) {
    registerSpinner();
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("ws-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir / "scenes");
    {
        // The inner block closes the stream at its end, so the whole file is written out before
        // the engine reads it.
        std::ofstream f(dir / "scenes" / "Big.json");
        f << "{\"objects\": [";
        // Each group is a parent with nine children, so 1000 gives 100 groups, 1000 objects and
        // 900 Spinners; a size that is no multiple of ten is rounded down.
        const int groups = static_cast<int>(state.range(0)) / 10;
        for (int g = 0; g < groups; ++g) {
            f << (g ? "," : "") << "{\"name\": \"G" << g << "\", \"position\": [" << g << ", 0, 0], \"children\": [";
            for (int c = 0; c < 9; ++c) {
                f << (c ? "," : "") << "{\"name\": \"C" << c << "\", \"euler\": [0, " << c * 10
                  << ", 0], \"components\": [{\"type\": \"Spinner\", \"angle\": " << c << "}]}";
            }
            f << "]}";
        }
        f << "]}";
    }
    Log::setQuiet(true);
    Engine e(EngineConfig{dir, 1});
    for (auto _ : state) {
        if (!e.loadSceneNow("Big")) state.SkipWithError("load failed");
    }
    Log::setQuiet(false);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ws
