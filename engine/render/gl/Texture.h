#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace ws {

struct TextureOptions {
    bool repeat = true;
    bool mipmaps = true;
    int maxLevel = 1000;  // the smallest mip level made, when there are mipmaps
};

// A picture made ready for upload, on any thread: flipped to GL's row order, with its
// average colour and its mip levels.
struct TexturePixels {
    Image flipped;
    std::vector<Image> levels;
    glm::vec4 mean{1};
};

// A GL texture. Images are uploaded flipped so uv (0, 0) is the picture's bottom-left.
class Texture {
public:
    static std::unique_ptr<Texture> fromImage(const Image& image, TextureOptions options = {});
    // The two halves of fromImage: the CPU's (any thread) and the GL upload.
    static TexturePixels prepare(const Image& image, TextureOptions options = {});
    static std::unique_ptr<Texture> upload(const TexturePixels& pixels, TextureOptions options = {});
    // One coverage channel (font atlases), sampled as white with the coverage in alpha;
    // row 0 at the top like images.
    static std::unique_ptr<Texture> fromCoverage(int width, int height, const std::uint8_t* data);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    // Average colour of the picture: what it blends to far away, where a plain colour can stand in.
    glm::vec4 mean() const { return mean_; }
    int height() const { return height_; }

private:
    Texture() = default;
    unsigned id_ = 0;
    int width_ = 0, height_ = 0;
    glm::vec4 mean_{1};
};

}  // namespace ws
