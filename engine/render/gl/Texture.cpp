/*
 * Makes GL textures from pictures and from single-channel coverage. A picture goes through
 * prepare(), which does the work on the CPU without touching GL, and then upload(), which needs a
 * current context; fromImage() runs both in a row. Coverage skips that split and is flipped and
 * uploaded in one call. Both upload paths leave the new texture bound on the active unit.
 */
#include "engine/render/gl/Texture.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/MipChain.h"

namespace ws {

std::unique_ptr<Texture> Texture::fromImage(const Image& image, TextureOptions options) {
    return upload(prepare(image, options), options);
}

// Pass upload() the same options: the levels exist only if mipmaps were asked for here.
TexturePixels Texture::prepare(const Image& image, TextureOptions options) {
    TexturePixels p;
    p.flipped = image;
    p.flipped.flipVertically();
    glm::dvec4 sum(0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Rgba8 c = image.at(x, y);
            sum += glm::dvec4(c.r, c.g, c.b, c.a);
        }
    // An empty picture keeps the default mean of 1 instead of dividing by zero. Two pixels with
    // red 255 and 0 sum to 255, and 255 / (255 * 2 * 1) gives 0.5.
    if (!image.empty()) p.mean = glm::vec4(sum / (255.0 * image.width() * image.height()));
    // Made here, not by glGenerateMipmap: see MipChain.
    if (options.mipmaps) p.levels = MipChain::of(p.flipped, options.maxLevel);
    return p;
}

// GL copies the pixels during the call, so the caller may drop them afterwards.
std::unique_ptr<Texture> Texture::upload(const TexturePixels& pixels, TextureOptions options) {
    const Image& flipped = pixels.flipped;
    std::unique_ptr<Texture> t(new Texture());
    t->width_ = flipped.width();
    t->height_ = flipped.height();
    t->mean_ = pixels.mean;
    glGenTextures(1, &t->id_);
    glBindTexture(GL_TEXTURE_2D, t->id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, flipped.width(), flipped.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (options.mipmaps) {
        const std::vector<Image>& levels = pixels.levels;
        // The full picture is level 0, so levels[0] becomes GL level 1.
        for (size_t i = 0; i < levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width(), levels[i].height(), 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, levels[i].data());
        // Tells GL where the chain ends; one cut short by maxLevel would otherwise count as
        // incomplete. With no levels this is 0 and the base picture serves alone.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
        // Nearest level, not a blend of two: half the texture reads, which software GL feels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

// Expects width * height bytes with no padding between rows; mean() stays at its default of 1.
std::unique_ptr<Texture> Texture::fromCoverage(int width, int height, const std::uint8_t* data) {
    std::vector<std::uint8_t> flipped(static_cast<size_t>(width) * height);
    // Copies the rows in reverse: at height 3, y = 0 takes source row 2, the bytes from 2 * width
    // up to 3 * width.
    for (int y = 0; y < height; ++y)
        std::copy(data + static_cast<size_t>(height - 1 - y) * width, data + static_cast<size_t>(height - y) * width,
                  flipped.begin() + static_cast<long>(y) * width);
    std::unique_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    glGenTextures(1, &t->id_);
    glBindTexture(GL_TEXTURE_2D, t->id_);
    // Rows are one byte a pixel: at width 5, an alignment of 4 would make GL look for each row 8
    // bytes after the last.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, flipped.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Read as white with the coverage in alpha, so text shares the sprites' shader.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    // Set one channel at a time, counting on the four enums being consecutive, since OpenGL ES 3.0
    // has no call for all four at once.
    for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return t;
}

// Needs the GL context current, like the upload.
Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

}  // namespace ws
