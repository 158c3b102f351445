// Costs that must grow linearly with the size of content and input: an animation
// controller of n states, a scene of n objects referring to each other, and an input
// script flooding n key events. Compare the per-item time across the sizes.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimControllerLoader.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace ws {
namespace {

// Each benchmark prepares its JSON or script text before the timed loop, so the text building is
// left out of the measured time. The loop then repeats one job on that same input: parsing the
// controller, building a scene and resolving its references, or running frames over the parsed
// events. Each reports iterations times n as items, which makes the 10000 and 40000 runs directly
// comparable.
void ControllerStates(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    nlohmann::json states = nlohmann::json::array();
    for (int i = 0; i < n; ++i) states.push_back({{"name", "S" + std::to_string(i)}, {"clip", {{"length", 1}, {"pose", "Idle"}}}});
    nlohmann::json transitions = nlohmann::json::array();
    // The states form a chain, so n of them need n - 1 transitions: for n = 3, S0 to S1 and S1 to
    // S2. Testing i + 1 rather than i keeps the last transition from naming a state that was not
    // made.
    for (int i = 0; i + 1 < n; ++i) transitions.push_back({{"from", "S" + std::to_string(i)}, {"to", "S" + std::to_string(i + 1)}});
    const std::string text = nlohmann::json{{"states", states}, {"transitions", transitions}}.dump();
    for (auto _ : state) benchmark::DoNotOptimize(AnimControllerLoader::parse(text, "bench.json"));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ControllerStates)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void SceneReferences(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text = R"({"objects": [)";
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + std::string(R"({"name": "R)") + std::to_string(i) + R"("})";
    text += "]}";
    const nlohmann::json j = parseContentJson(text, "bench.json");
    Engine engine(EngineConfig{});
    for (auto _ : state) {
        // The scene and builder are new in each pass, so objects and pending references do not
        // pile up between passes; making and destroying them is part of the measured time.
        Scene scene("Bench", -1);
        ObjectBuilder b(engine, scene, "bench.json");
        b.buildScene(j);
        // References are asked for in the reverse of the order the objects were listed: with n =
        // 10000 the first is R9999 and the last R0.
        for (int i = 0; i < n; ++i) b.resolveLater("R" + std::to_string(n - 1 - i), [](Object&) {});
        b.finish();
        b.discard();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(SceneReferences)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void InputFlood(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text;
    // Even events press and odd ones release, all at time 0, so with an even n the key ends up
    // released.
    for (int i = 0; i < n; ++i) text += R"({"t": 0, "key": "Space", "down": )" + std::string(i % 2 ? "false" : "true") + "}\n";
    const InputScript script = InputScript::parse(text, "bench.jsonl");
    for (auto _ : state) {
        Input input;
        input.setScript(script);
        for (int f = 0; f < 2400; ++f) input.beginFrame(1.0 / 60.0);  // 40 s of frames
    }
    // The items are events, not frames: the fixed 2400 frames come to 0.24 a frame per event at n
    // = 10000 and 0.06 at 40000.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(InputFlood)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ws
