// headlessscenes SOURCE_DIR OUT_DIR NAME...: writes each scene SOURCE_DIR/NAME.json to
// OUT_DIR/NAME.json without the objects only drawn near the camera, for headless runs.
// A scene that does not parse is left out (and an old copy removed): the game then
// reads the source and reports its fault itself.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/headlessscenes/NearOnlyDecor.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: headlessscenes SOURCE_DIR OUT_DIR NAME...\n");
        return 2;
    }
    const std::filesystem::path source = argv[1], out = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "headlessscenes: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        const auto target = out / (name + ".json");
        std::ifstream in(source / (name + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, false);
        if (!in || scene.is_discarded()) {
            std::fprintf(stderr, "headlessscenes: %s.json does not parse; headless runs read the source\n",
                         name.c_str());
            std::filesystem::remove(target, ec);
            continue;
        }
        ws::dropNearOnlyDecor(scene);
        const auto temporary = out / (name + ".json.tmp");
        std::ofstream(temporary, std::ios::binary | std::ios::trunc) << scene.dump();
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            std::fprintf(stderr, "headlessscenes: cannot write %s: %s\n", target.c_str(), ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
