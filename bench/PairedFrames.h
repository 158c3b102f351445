#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Engine.h"

namespace ws {

// Runs `frames` frames of a bare engine, then as many of one holding `items` more of a thing, in
// each iteration, so both see the same machine; reports both frames and the cost per item.
inline void pairedFrames(benchmark::State& state, Engine& bare, Engine& full, int frames, float dt, int items,
                         const std::string& perItemCounter) {
    double bareSeconds = 0, fullSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) bare.frame(dt);
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) full.frame(dt);
        const auto t2 = std::chrono::steady_clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        fullSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations()) * frames;
    state.counters["empty_frame_ns"] = 1e9 * bareSeconds / n;
    state.counters["full_frame_ns"] = 1e9 * fullSeconds / n;
    state.counters[perItemCounter] = 1e9 * (fullSeconds - bareSeconds) / (n * items);
}

}  // namespace ws
