// An animation controller file: parsed, then run for a few steps with every parameter set.
#include "engine/anim/AnimController.h"
#include "engine/anim/AnimControllerLoader.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    ws::fuzz::engine();  // quiet log
    try {
        auto def = ws::AnimControllerLoader::parse(ws::fuzz::text(data, size), "content/anim/Fuzz.json");
        ws::AnimController controller(def);
        for (const auto& p : def->parameters) {
            if (p.kind == ws::AnimParamKind::Bool) {
                controller.setBool(p.name, true);
            } else {
                controller.setTrigger(p.name);
            }
        }
        for (int i = 0; i < 8; ++i) controller.advance(0.25f);
    } catch (const ws::AnimLoadError&) {
    }
    return 0;
}
