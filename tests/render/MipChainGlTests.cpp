// The mip levels made on the CPU against the ones the GL driver makes itself.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/Platform.h"
#include "engine/render/MipChain.h"
#include "tests/render/TestWindow.h"

namespace ws {
namespace {

// Repeatable noise: a given size and seed always yield the same image. Neighbouring texels differ
// widely, so a wrong filter or rounding shows up. The unsigned seed wraps by design, and the
// channels are taken from different bits of it.
Image noise(int w, int h, unsigned seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            img.set(x, y, Rgba8{static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                                static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 4)});
        }
    return img;
}

TEST(MipChainGl, LevelsMatchTheDriversOwn) {
    // The GL calls below need a current context, so the platform is made first and kept to the end
    // of the test.
    auto platform = Platform::create(testWindow(64, 64));
    ASSERT_NE(platform, nullptr) << "no GL context (needs Mesa and SDL_VIDEODRIVER=offscreen)";
    // Even sizes give the same bits; an odd one may round a step apart.
    for (glm::ivec2 size : {glm::ivec2(64, 32), glm::ivec2(16, 16), glm::ivec2(37, 21)}) {
        const Image img = noise(size.x, size.y, 11);
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        // RGBA rows are a multiple of 4 bytes at any width (37 texels are 148), so this alignment
        // adds no padding and the images can be passed as tightly packed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const std::vector<Image> ours = MipChain::of(img);
        for (size_t i = 0; i < ours.size(); ++i) {
            Image theirs(ours[i].width(), ours[i].height());
            // The chain leaves out the source image, so its entry 0 is the driver's level 1.
            glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
            int worst = 0;
            for (size_t k = 0; k < static_cast<size_t>(theirs.width()) * theirs.height() * 4; ++k)
                worst = std::max(worst, std::abs(int(theirs.data()[k]) - int(ours[i].data()[k])));
            // The odd-size test decides the limit: 37x21 may be off by 1, while 64x32 and 16x16
            // must match exactly.
            EXPECT_LE(worst, size.x % 2 || size.y % 2 ? 1 : 0) << size.x << "x" << size.y << " level " << i + 1;
        }
        glDeleteTextures(1, &tex);
    }
}

}  // namespace
}  // namespace ws
