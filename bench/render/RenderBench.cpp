// Frames of a level-sized scene at 1280x720 offscreen: a 257x257 terrain,
// 50 rings down the course and 200 props on the ground, the camera flying
// the course. Reports the median and 99th percentile frame time, triangles
// and draw calls per frame. Run with SDL_VIDEODRIVER=offscreen; to match the
// two-core target, pin it: taskset -c 0,1 (or LP_NUM_THREADS=2).
// WS_BENCH_SHOT=FILE writes the first frame of each run as PNG.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"

namespace ws {
namespace {

struct Course {
    std::vector<Vec3> rings;
};

Object* make(Engine& e, const std::string& name, Vec3 position, Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
    Object* o = e.createObject(name);
    o->transform().setPosition(position);
    o->transform().setEulerAngles(euler);
    o->transform().setLocalScale(scale);
    return o;
}

Course buildLevel(Engine& e, bool panorama) {
    Object* ground = make(e, "Ground", {-1000, 0, 0});
    Terrain* terrain = ground->addComponent<Terrain>();
    TerrainRecipe recipe;
    recipe.seed = 11;
    recipe.resolution = 257;
    recipe.size = 2000;
    recipe.heightScale = 600;
    recipe.slope = 0.6f;
    terrain->setRecipe(recipe);

    Object* sky = make(e, "Sky", {0, 0, 0});
    sky->addComponent<Skybox>()->material().texture = panorama ? "sky_panorama" : "";
    sky->addComponent<RenderSettings>();
    make(e, "Sun", {0, 0, 0}, {45, -30, 0})->addComponent<Light>();

    // Rings down the slope, 80 m above the ground, weaving left and right.
    Course course;
    for (int i = 0; i < 50; ++i) {
        float z = 80.0f + static_cast<float>(i) * 36.0f;
        float x = std::sin(static_cast<float>(i) * 0.35f) * 120.0f;
        float y = terrain->heightAt({x, 0, z}) + 80.0f;
        course.rings.push_back({x, y, z});
        auto* r = make(e, "Ring" + std::to_string(i), {x, y, z}, {0, 0, 0}, Vec3(14))->addComponent<MeshRenderer>();
        r->setMesh("torus");
        r->setColor({1, 0.8f, 0.1f, 1});
        r->setFloat("_Emission", 0.4f);
    }
    // Rocks, trees and huts near the course.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> across(-400, 400), along(0, 1900), size(2, 9);
    const char* kinds[] = {"box", "sphere", "cylinder", "capsule"};
    for (int i = 0; i < 200; ++i) {
        float x = across(rng), z = along(rng), s = size(rng);
        float y = terrain->heightAt({x, 0, z}) + s * 0.5f;
        auto* r = make(e, "Prop" + std::to_string(i), {x, y, z}, {0, static_cast<float>(i * 37 % 360), 0}, Vec3(s))
                      ->addComponent<MeshRenderer>();
        r->setMesh(kinds[i % 4]);
        r->setColor(i % 4 == 1 ? Color(0.25f, 0.45f, 0.2f, 1) : Color(0.55f, 0.5f, 0.45f, 1));
        if (i % 4 == 0) r->material().texture = "rock";
    }
    Object* eye = make(e, "Eye", course.rings[0] - Vec3(0, -5, 40));
    eye->setTag("MainCamera");
    eye->addComponent<Camera>()->setFarClipPlane(2500);
    return course;
}

void BM_LevelFrame(benchmark::State& state) {
    Log::setPrintLevel(LogLevel::Warning);
    WindowConfig config;
    config.vsync = false;
    config.maxFps = 0;
    auto platform = Platform::create(config);
    if (!platform) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    {
        Engine engine{EngineConfig{}};
        RenderSystem* system = RenderSystem::install(engine, platform->window());
        if (!system) {
            state.SkipWithError("no renderer");
            return;
        }
        Course course = buildLevel(engine, state.range(0) == 1);
        Object* eye = engine.findObject("Eye");
        if (const char* shot = std::getenv("WS_BENCH_SHOT")) system->requestScreenshot(shot);

        std::vector<double> ms;
        long long triangles = 0, draws = 0;
        int frame = 0;
        for (auto _ : state) {
            // Fly the course: a point between two rings, looking at the next.
            float t = static_cast<float>(frame % 400) / 400.0f * 48.0f;
            int i = static_cast<int>(t);
            Vec3 a = course.rings[i], b = course.rings[i + 1], c = course.rings[i + 2];
            Vec3 pos = a + (b - a) * (t - static_cast<float>(i)) + Vec3(0, 6, -30);
            eye->transform().setPosition(pos);
            eye->transform().setRotation(math::lookRotation(c - pos));
            auto start = std::chrono::steady_clock::now();
            system->draw(engine);
            system->present();
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            triangles += system->stats().triangles;
            draws += system->stats().drawCalls;
            ++frame;
        }
        std::sort(ms.begin(), ms.end());
        auto pct = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))]; };
        state.counters["median_ms"] = pct(0.5);
        state.counters["p99_ms"] = pct(0.99);
        state.counters["triangles"] = static_cast<double>(triangles) / frame;
        state.counters["draw_calls"] = static_cast<double>(draws) / frame;
        RenderSystem::uninstall(engine);
    }
}
// Argument: 0 draws the gradient sky, 1 the panorama (a texture read on every sky pixel).
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Iterations(400)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ws
