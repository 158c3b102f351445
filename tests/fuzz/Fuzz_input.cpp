// An input script: parsed, then played into the input state for a few seconds.
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    ws::fuzz::engine();  // quiet log
    try {
        ws::Input input;
        input.setScript(ws::InputScript::parse(ws::fuzz::text(data, size), "fuzz.jsonl"));
        for (int i = 0; i < 120; ++i) input.beginFrame(1.0 / 30.0);
    } catch (const ws::InputScriptError&) {
    }
    return 0;
}
