// One physics step of a level: the player's body (capsule and three trigger volumes),
// 200 static ring triggers along its path and a 257 x 257 heightfield.
#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/physics/BenchLevel.h"

#include "engine/physics/PhysicsWorld.h"

namespace ws {
namespace {

// Builds a physics world directly from shape and body descriptions, with no engine or scene around
// it, and times single steps of it. The constructor lays the ground, then the rings, then the
// player, and each step first sets the velocity that leads to the next path point and then
// advances the world. The sliding flag picks the heights of both rings and path, so the
// constructor and every step must be given the same value.
constexpr float kStep = 0.02f;
using namespace benchlevel;

struct Level {
    PhysicsWorld world;
    BodyId player;
    float angle = 0.0f;

    explicit Level(bool sliding) {
        HeightfieldShape field;
        field.columns = field.rows = kSamples;
        field.spacingX = field.spacingZ = kSpacing;
        // Heights are appended row by row with x running fastest, so sample (x, z) lands at index
        // z * 257 + x. The 256 gaps of 4 make the field 1024 wide, with its centre at 512.
        for (int z = 0; z < kSamples; ++z) {
            for (int x = 0; x < kSamples; ++x) field.heights.push_back(terrain(x * kSpacing, z * kSpacing));
        }
        ColliderDesc ground;
        ground.shape = std::move(field);
        world.createCollider(ground);

        for (int i = 0; i < 200; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 200.0f;
            const glm::vec3 p(kCentre + kPathRadius * std::cos(a), 0, kCentre + kPathRadius * std::sin(a));
            ColliderDesc ring;
            ring.shape = BoxShape{glm::vec3(4.0f, 4.0f, 0.5f)};
            // Rings sit near the height of the path they belong to: 15 above the ground for
            // flying, and 2 for sliding, where the path runs 1 above it.
            ring.pose.position = glm::vec3(p.x, terrain(p.x, p.z) + (sliding ? 2.0f : 15.0f), p.z);
            // Turning by -a points the box's thin z axis along the path. At a quarter turn the
            // path heads towards -x, and so does the rotated axis.
            ring.pose.rotation = glm::angleAxis(-a, glm::vec3(0, 1, 0));
            ring.isTrigger = true;
            ring.layer = 9;
            world.createCollider(ring);
        }

        BodyDesc body;
        body.pose.position = pathPoint(0.0f, sliding);
        body.freezeRotation = glm::bvec3(true);
        body.mass = 80.0f;
        // The body has to exist before the capsule and the volumes, since each of them names it as
        // its owner.
        player = world.createBody(body);
        ColliderDesc capsule;
        capsule.shape = CapsuleShape{0.4f, 1.8f};
        capsule.body = player;
        capsule.layer = 8;
        world.createCollider(capsule);
        for (int i = 0; i < 3; ++i) {
            ColliderDesc volume;
            volume.shape = SphereShape{0.6f};
            volume.pose.position = glm::vec3(0, 0.6f * (i - 1), 0.3f);
            volume.body = player;
            volume.isTrigger = true;
            volume.layer = 8;
            world.createCollider(volume);
        }
        // The capsule and the volumes overlap by design and share layer 8, so pairs within that
        // layer are switched off; the rings on layer 9 are unaffected.
        world.ignoreLayerCollision(8, 8);
    }

    glm::vec3 pathPoint(float a, bool sliding) const {
        const float x = kCentre + kPathRadius * std::cos(a);
        const float z = kCentre + kPathRadius * std::sin(a);
        return glm::vec3(x, terrain(x, z) + (sliding ? 1.0f : 15.0f), z);
    }

    // Flies (or slides) around the path at a steady speed, as the player controller
    // would by setting the velocity each step.
    void step(bool sliding) {
        // One step covers 50 * 0.02 = 1 unit of the path, or 1/300 radian, so a lap of about 1885
        // units takes about 1885 steps.
        angle += kSpeed * kStep / kPathRadius;
        const glm::vec3 here = world.pose(player).position;
        const glm::vec3 target = pathPoint(angle, sliding);
        // The velocity is worked out from where the body really is, so an error left by one step
        // is corrected in the next instead of adding up.
        glm::vec3 v = (target - here) / kStep;
        // The path may lower the vertical speed but not raise it, so steering cannot lift the body
        // off the ground.
        if (sliding) v.y = std::min(v.y, world.velocity(player).y);  // gravity keeps it down
        world.setVelocity(player, v);
        world.step(kStep);
    }
};

void runLevel(benchmark::State& state, bool sliding) {
    Level level(sliding);
    for (int i = 0; i < 50; ++i) level.step(sliding);  // settle
    std::size_t events = 0;
    for (auto _ : state) {
        level.step(sliding);
        events += level.world.takeTriggerEvents().size();
    }
    // Trigger events per step, to show the path really runs through the rings.
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStepFlying(benchmark::State& state) { runLevel(state, false); }
void BM_PhysicsStepSliding(benchmark::State& state) { runLevel(state, true); }

BENCHMARK(BM_PhysicsStepFlying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepSliding)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws
