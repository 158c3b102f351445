// A scene file: parsed, built and its references resolved, then freed unstarted.
// Only a ContentError may come out; anything else (or a crash) is a finding.
#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    ws::Engine& engine = ws::fuzz::engine();
    ws::Scene scene("Fuzz", -1);
    ws::ObjectBuilder builder(engine, scene, "content/scenes/Fuzz.json");
    try {
        builder.buildScene(ws::parseContentJson(ws::fuzz::text(data, size), "content/scenes/Fuzz.json"));
        builder.finish();
    } catch (const ws::ContentError&) {
    }
    builder.discard();
    return 0;
}
