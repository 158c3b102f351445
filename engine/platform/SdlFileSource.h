#pragma once
#include "engine/core/FileSource.h"

namespace ws {

// The game's file reads through SDL's RWops: plain files on a desktop, the
// package's assets (relative paths) on Android.
class SdlFileSource : public FileSource {
public:
    std::optional<std::string> read(const std::filesystem::path& path) const override;
    bool exists(const std::filesystem::path& path) const override;
};

}  // namespace ws
