#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace ws {

// Reads the game's own files: content, generated sounds, the font. The game reads
// through SDL (engine/platform/SdlFileSource), which on a phone reaches into the
// package's assets; engines made without one (tools, tests) read plain files.
class FileSource {
public:
    virtual ~FileSource() = default;
    // The whole file, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::filesystem::path& path) const = 0;
    virtual bool exists(const std::filesystem::path& path) const = 0;
};

// Plain files through the C library, for runs without SDL.
class PlainFileSource : public FileSource {
public:
    std::optional<std::string> read(const std::filesystem::path& path) const override;
    bool exists(const std::filesystem::path& path) const override;
};

}  // namespace ws
