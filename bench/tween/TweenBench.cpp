/*
 * Measures the per-frame cost of running tweens, and the cost of starting and finishing them. Each
 * benchmark installs a Tweener on a fresh engine and creates its objects untimed. The timed loop
 * then calls afterUpdate directly instead of running a whole engine frame, so other per-frame work
 * stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Tintable.h"
#include "game/tween/Tween.h"
#include "game/tween/Tweener.h"

namespace ws {
namespace {

// The smallest possible colour target: it only stores the value, so the colour tweens are measured
// without any rendering work behind them.
class Tint : public Component, public Tintable {
public:
    Color color{1.0f};
    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }
};

// Endless tweens (ping-pong) so every frame measured runs all of them.
const TweenParams kEndless{.duration = 2.0f, .ease = Ease::OutBack, .loop = TweenLoop::PingPong};

// Call this after the timed loop, when the iteration count is final. The rate flag gives tweens
// per second and kInvert turns that into seconds per tween: 10000 tweens in a 1 ms frame show as
// 100 ns.
void report(benchmark::State& state, long tweens) {
    state.SetItemsProcessed(state.iterations() * tweens);
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(tweens), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

// One frame of the tween system with N world-space moves running.
void BM_MoveFrame(benchmark::State& state) {
    const long n = state.range(0);
    Engine engine{EngineConfig{}};
    Tweener& tweener = Tweener::install(engine);
    for (long i = 0; i < n; ++i) {
        Object* o = engine.createObject("Mover" + std::to_string(i));
        Tween::moveTo(*o, Vec3(static_cast<float>(i), 5, 1), kEndless);
    }
    engine.frame(1.0f / 60.0f);  // all started
    for (auto _ : state) tweener.afterUpdate(engine);
    report(state, n);
}
BENCHMARK(BM_MoveFrame)->Arg(10000);

// The same with the kinds the game mixes: moves, rotations, scales, paths, colours.
void BM_MixedFrame(benchmark::State& state) {
    const long n = state.range(0);
    Engine engine{EngineConfig{}};
    Tweener& tweener = Tweener::install(engine);
    for (long i = 0; i < n; ++i) {
        Object* o = engine.createObject("Thing" + std::to_string(i));
        // The remainder spreads the five kinds evenly and interleaves them, so 10000 objects give
        // 2000 of each.
        switch (i % 5) {
            case 0: Tween::moveTo(*o, Vec3(1, 2, 3), kEndless); break;
            case 1: Tween::rotateTo(*o, Vec3(0, 90, 0), kEndless); break;
            case 2: Tween::scaleTo(*o, Vec3(2), kEndless); break;
            case 3: Tween::path(*o, {Vec3(0), Vec3(5, 0, 0), Vec3(5, 5, 0), Vec3(0, 5, 5)}, kEndless); break;
            default:
                // Added before the colour request, so the object already has something tintable
                // when colorTo is called.
                o->addComponent<Tint>();
                Tween::colorTo(*o, Color(0.5f, 0.5f, 0.5f, 1.0f), kEndless);
                break;
        }
    }
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) tweener.afterUpdate(engine);
    report(state, n);
}
BENCHMARK(BM_MixedFrame)->Arg(10000);

// Starting and finishing: N zero-length moves requested and run each frame.
void BM_RequestAndFinish(benchmark::State& state) {
    const long n = state.range(0);
    Engine engine{EngineConfig{}};
    Tweener& tweener = Tweener::install(engine);
    std::vector<Object*> objects;
    // The objects are created once, outside the loop, so only requests and their completion are
    // timed.
    for (long i = 0; i < n; ++i) objects.push_back(engine.createObject("Jumper" + std::to_string(i)));
    for (auto _ : state) {
        // The tweens from one pass must be finished by the afterUpdate below, or requests would
        // carry over into the next pass.
        for (Object* o : objects) Tween::moveTo(*o, Vec3(1), {.duration = 0});
        tweener.afterUpdate(engine);
    }
    report(state, n);
}
BENCHMARK(BM_RequestAndFinish)->Arg(10000);

}  // namespace
}  // namespace ws
