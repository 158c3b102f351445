// sfxgen: synthesizes the game's sound clips into a folder, one WAV per clip.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/sfxgen/Clips.h"
#include "tools/sfxgen/Mixing.h"
#include "tools/sfxgen/WavFile.h"

// Renders the recipes one by one and stops at the first clip that can't be written, leaving
// earlier ones in place. Exits with 2 for wrong usage and 1 for a folder or write failure.
int main(int argc, char** argv)
{
    using namespace ws::sfx;
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::uintmax_t total = 0;
    for (const Recipe& r : recipes()) {
        std::vector<float> samples = r.make(kRate);
        // Loops skip the fade, which would leave a dip at the loop point. It runs before
        // normalize() so that the level is measured on the faded clip.
        if (!r.loop)
            fadeEdges(samples, kRate, 0.001f, 0.03f);
        normalize(samples, r.targetRms, r.targetPeak, r.loop ? 0.8f : 0.9f);
        const std::filesystem::path file = dir / (std::string(r.name) + ".wav");
        if (!writeWav(file, samples, kRate, 1)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", file.c_str());
            return 1;
        }
        // Header plus two bytes per mono sample: 1000 samples count as 2044 bytes.
        total += 44 + samples.size() * 2;
    }
    std::printf("sfxgen: %zu clips, %ju bytes in %s\n", recipes().size(), total, dir.c_str());
    return 0;
}
