// The same level as PhysicsStepBench, built from components in a scene and run one
// engine frame (one physics step) at a time: the cost the game really pays per step,
// transform pushes, write-back and trigger delivery included.
#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/physics/BenchLevel.h"

#include "bench/PairedFrames.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace ws {
namespace {

using namespace benchlevel;

// Puts the flight level together from engine components and times whole frames, then does the same
// for a crowd of distant static colliders. PathFlyer closes the loop: in each physics step it
// reads its transform, sets the velocity of its body towards the next path point, and counts the
// trigger enters delivered back to it. The physics system is installed in each engine before any
// collider or body is added. Frames are advanced by exactly one fixed step, so the per-frame time
// is also the time per step.
Vec3 pathPoint(float a) {
    const float x = kCentre + kPathRadius * std::cos(a);
    const float z = kCentre + kPathRadius * std::sin(a);
    return Vec3(x, terrain(x, z) + 15.0f, z);
}

// Steers its body around the path, as the flight controller would.
class PathFlyer : public Component {
public:
    float angle = 0.0f;
    int touches = 0;
    // The angle moves on first, then the velocity is chosen to cover the gap from the current
    // position within one step. The object must also carry a RigidBody, as the lookup result is
    // used without a check.
    void onPhysicsStep() override {
        angle += kSpeed * Time::kFixedStep / kPathRadius;
        const Vec3 v = (pathPoint(angle) - transform().position()) / Time::kFixedStep;
        object().getComponent<RigidBody>()->setVelocity(v);
    }
    void onTriggerEnter(const TriggerContact&) override { ++touches; }
};

void BM_PhysicsSystemFrameFlying(benchmark::State& state) {
    Engine engine{EngineConfig{}};
    PhysicsSystem::install(engine);
    Object* land = engine.createObject("Terrain");
    HeightfieldShape field;
    field.columns = field.rows = kSamples;
    field.spacingX = field.spacingZ = kSpacing;
    for (int z = 0; z < kSamples; ++z) {
        // The inner loop runs over x, so the heights are stored one z row after another, 257 * 257
        // = 66049 in all.
        for (int x = 0; x < kSamples; ++x) field.heights.push_back(terrain(x * kSpacing, z * kSpacing));
    }
    land->addComponent<TerrainCollider>()->setHeights(std::move(field));
    for (int i = 0; i < 200; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 200.0f;
        Object* ring = engine.createObject("Ring");
        ring->setTag("Checkpoint");
        ring->setLayer(9);
        // Ring centres come from the same function that steers the flyer, so it passes through
        // their middles, and the turn by -a sets the thin side of each box along the direction of
        // flight.
        ring->transform().setPositionAndRotation(pathPoint(a), glm::angleAxis(-a, Vec3(0, 1, 0)));
        auto* box = ring->addComponent<BoxCollider>();
        box->setSize(Vec3(8, 8, 1));
        box->setTrigger(true);
    }
    Object* player = engine.createObject("Player");
    player->setLayer(8);
    player->transform().setPosition(pathPoint(0));
    auto* rb = player->addComponent<RigidBody>();
    rb->setMass(80);
    // With rotation frozen on all three axes, contacts cannot tip the capsule or swing the
    // detectors around it.
    rb->setFreezeRotation(true, true, true);
    auto* capsule = player->addComponent<CapsuleCollider>();
    capsule->setRadius(0.4f);
    capsule->setHeight(1.8f);
    for (int i = 0; i < 3; ++i) {
        // Detectors are children of the player and so move with it. Their local heights are -0.6,
        // 0 and 0.6, and with a radius of 0.6 neighbours overlap.
        Object* d = engine.createObject("Detector", player);
        d->setLayer(8);
        d->transform().setLocalPosition(Vec3(0, 0.6f * (i - 1), 0.3f));
        auto* s = d->addComponent<SphereCollider>();
        s->setRadius(0.6f);
        s->setTrigger(true);
    }
    auto* flyer = player->addComponent<PathFlyer>();
    // The capsule and detectors overlap permanently on layer 8, so their own pairs are left out;
    // rings on layer 9 still meet them.
    PhysicsSystem::of(engine).ignoreLayerCollision(8, 8);
    // These untimed frames take in the first-frame work and bring the flyer to a steady speed,
    // about 50 units along the path.
    for (int i = 0; i < 50; ++i) engine.frame(Time::kFixedStep);
    // Enters counted while settling are remembered here and subtracted, so the counter covers the
    // timed frames alone.
    const int before = flyer->touches;
    for (auto _ : state) engine.frame(Time::kFixedStep);
    // This is an average per frame. Rings are about 9.4 units apart and a frame covers 1, so the
    // flyer reaches a new ring roughly every nine or ten frames.
    state.counters["enters"] =
        benchmark::Counter(static_cast<double>(flyer->touches - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_PhysicsSystemFrameFlying)->Unit(benchmark::kMicrosecond);

// What a static collider far from anything moving costs a frame of one physics step:
// `n` of them against none, each with a body flying over a floor, in the same run.
void BM_StaticColliderFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine empty{EngineConfig{}};
    Engine full{EngineConfig{}};
    // Both engines get the same floor and flyer, so what they share drops out of the comparison
    // and the rocks remain.
    for (Engine* e : {&empty, &full}) {
        PhysicsSystem::install(*e);
        e->createObject("Floor")->addComponent<BoxCollider>()->setSize(Vec3(400, 1, 400));
        Object* player = e->createObject("Player");
        player->transform().setPosition(Vec3(0, 10, -150));
        auto* rb = player->addComponent<RigidBody>();
        rb->setUseGravity(false);
        player->addComponent<SphereCollider>()->setRadius(0.5f);
        player->addComponent<PathFlyer>();
    }
    for (int i = 0; i < n; ++i) {
        Object* rock = full.createObject("Rock");
        // Rocks stand in rows of 100, 3 apart: for n = 1000, x runs from 1000 to 1297 and z from 0
        // to 27. Unit boxes at that spacing do not touch, and the circular path reaches no further
        // than x = 812.
        rock->transform().setPosition(Vec3(1000.0f + 3.0f * static_cast<float>(i % 100), 0, 3.0f * static_cast<float>(i / 100)));
        rock->addComponent<BoxCollider>()->setSize(Vec3(1));
    }
    for (Engine* e : {&empty, &full}) {
        // Both engines run the same number of untimed frames, which takes the first-frame work of
        // the rocks out of the timing and keeps the two flyers at the same angle.
        for (int i = 0; i < 10; ++i) e->frame(Time::kFixedStep);
    }
    pairedFrames(state, empty, full, 100, Time::kFixedStep, n, "ns_per_static_collider");
}
BENCHMARK(BM_StaticColliderFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws
