// What the flyer costs the CPU per drawn frame: the pose from clip weights, the
// skin matrices, and skinning the mesh (the windowed run does all three once per
// frame; headless runs none).
#include <benchmark/benchmark.h>

#include "engine/render/SkinnedMesh.h"
#include "game/flyer/FlyerClips.h"
#include "game/flyer/FlyerMesh.h"
#include "game/flyer/FlyerRig.h"

namespace ws {
namespace {

void PoseFromThreeClips(benchmark::State& state) {
    std::vector<Mat4> palette;
    float t = 0;
    for (auto _ : state) {
        const SkeletonPose a = flyerclips::sample("glide", t), b = flyerclips::sample("bankleft", t),
                           c = flyerclips::sample("rollleft", t);
        const SkeletonPose p = SkeletonPose::blend({&a, &b, &c}, {0.5f, 0.3f, 0.2f});
        rig::skeleton().skin(p, palette);
        benchmark::DoNotOptimize(palette.data());
        t += 0.01f;
    }
}
BENCHMARK(PoseFromThreeClips);

void SkinTheFlyer(benchmark::State& state) {
    const SkinnedMesh mesh = makeFlyerMesh(suits()[0]);
    std::vector<Mat4> palette;
    rig::skeleton().skin(flyerclips::sample("bankleft", 0.3f), palette);
    MeshData out;
    for (auto _ : state) {
        skinMesh(mesh, palette, {0, 0.4f, 0.3f, 0.5f}, out);
        benchmark::DoNotOptimize(out.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.mesh.vertices.size());
    state.counters["triangles"] = static_cast<double>(mesh.mesh.triangleCount());
}
BENCHMARK(SkinTheFlyer);

void MakeASuit(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(makeFlyerMesh(suits()[3]).mesh.vertices.size());
}
BENCHMARK(MakeASuit);

}  // namespace
}  // namespace ws

BENCHMARK_MAIN();
