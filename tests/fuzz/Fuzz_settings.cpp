// content/settings.json: never throws; a bad value falls back to the built-in setting.
#include "game/ads/AdSettings.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    ws::fuzz::engine();  // quiet log
    ws::AdSettings s = ws::AdSettings::parse(ws::fuzz::text(data, size), "content/settings.json");
    if (!ws::AdSettings::isHostName(s.storeHost)) __builtin_trap();  // a bad host must never get through
    return 0;
}
