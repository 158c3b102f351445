// The menu scene built from the shipped content (files read, parsed, objects made and
// references resolved, no lifecycle): what a player waits for between the loader and
// the menu's first frame, apart from rendering. First: a fresh engine, nothing parsed yet
// (a cold start); Again: the menu loaded once more in the same run (back from a level).
// MENU_BENCH_CONTENT=DIR measures another content folder, to compare two versions.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"

namespace ws {
namespace {

std::filesystem::path contentDir() {
    const char* other = std::getenv("MENU_BENCH_CONTENT");
    return other && *other ? std::filesystem::path(other) : std::filesystem::path(WINGSUIT_CONTENT_DIR);
}

void MenuSceneFirst(benchmark::State& state) {
    GameSetup::registerTypes();
    for (auto _ : state) {
        Engine engine(EngineConfig{contentDir(), 1});
        engine.validateScene("Menu");
    }
}
BENCHMARK(MenuSceneFirst)->Unit(benchmark::kMillisecond);

void MenuSceneAgain(benchmark::State& state) {
    GameSetup::registerTypes();
    Engine engine(EngineConfig{contentDir(), 1});
    engine.validateScene("Menu");
    for (auto _ : state) engine.validateScene("Menu");
}
BENCHMARK(MenuSceneAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ws
