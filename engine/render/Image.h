#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ws {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// An RGBA8 picture in memory, row 0 at the top (as PNG files store it).
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }

    void flipVertically();
    // Copies `src` with its top-left corner at (x, y); parts outside are cut.
    void blit(const Image& src, int x, int y);

    // Both log the reason on failure.
    bool writePng(const std::string& path) const;
    static std::optional<Image> loadPng(const std::string& path);
    // The same without a log line, for a file that may well be damaged (a cache's).
    static std::optional<Image> tryLoadPng(const std::string& path, std::string* why = nullptr);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace ws
