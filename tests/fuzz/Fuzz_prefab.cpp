// A prefab file: parsed and instantiated as a root, then freed unstarted.
#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    // The engine is built on the first input and shared by the later ones, while the scene and
    // builder are new each time.
    ws::Engine& engine = ws::fuzz::engine();
    const std::string file = "content/prefabs/Fuzz.json";
    ws::Scene scene("Fuzz", -1);
    ws::ObjectBuilder builder(engine, scene, file);
    try {
        ws::Prefab prefab("Fuzz", file, ws::parseContentJson(ws::fuzz::text(data, size), file));
        builder.buildPrefab(prefab, nullptr);
        builder.finish();
    } catch (const ws::ContentError&) {
    }
    // Runs after success as well as after a ContentError thrown part-way, so half-built objects
    // are released too.
    builder.discard();
    return 0;
}
