// icongen OUT_DIR: writes the game's icon in the desktop's usual sizes as
// OUT_DIR/<n>x<n>/apps/wingsuit.png (the hicolor theme's layout).
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/icongen/IconPainter.h"

// Paints the icon afresh at each size and writes it as a PNG with rows of size * 4 bytes, 64 for
// the smallest. The first directory or write failure ends the run with 1, leaving the sizes
// already written in place; a wrong argument count returns 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: icongen OUT_DIR\n", stderr);
        return 2;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / "wingsuit.png").string();
        if (ec || !stbi_write_png(file.c_str(), size, size, 4, icongen::paintIcon(size).data(), size * 4)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
