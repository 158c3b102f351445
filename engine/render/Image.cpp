/*
 * Holds an RGBA8 picture as one packed byte array and moves it to and from PNG files through stb.
 * Pixel (x, y) starts at byte (y * width + x) * 4, with no padding between rows. The single-pixel
 * calls check their bounds and blit goes through them, while flipping and file work copy whole
 * rows or the whole buffer.
 */
#include "engine/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace ws {

// Negative sizes become 0. pixels_ is sized from width_ and height_, so those must stay declared
// before it.
Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

// Outside the picture this reads transparent black instead of repeating the edge.
Rgba8 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::flipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends inwards. An odd middle row stays put: height 5 swaps 0 with 4 and
    // 1 with 3.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &pixels_[y * row];
        std::uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

// Replaces the target pixels, alpha included, with no blending.
void Image::blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < src.width_; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            set(dx, dy, src.at(sx, sy));
        }
    }
}

bool Image::writePng(const std::string& path) const {
    if (empty()) {
        Log::error("Image: nothing to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        Log::error("Image: could not write " + path);
        return false;
    }
    return true;
}

std::optional<Image> Image::loadPng(const std::string& path) {
    std::string why;
    auto img = tryLoadPng(path, &why);
    if (!img) Log::error("Image: could not read " + path + ": " + why);
    return img;
}

std::optional<Image> Image::tryLoadPng(const std::string& path, std::string* why) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand whatever the file holds to RGBA, so the data is w * h * 4
    // bytes, exactly what the copy below takes.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (why) *why = stbi_failure_reason();
        return std::nullopt;
    }
    Image img(w, h);
    std::memcpy(img.pixels_.data(), data, img.pixels_.size());
    stbi_image_free(data);
    return img;
}

}  // namespace ws
