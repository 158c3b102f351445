#pragma once
#include <filesystem>
#include <optional>

namespace ws {

// Length in seconds of a WAV or Ogg (Vorbis, Opus) file, read from its
// headers without decoding. None when the file is not one of those or is
// damaged.
std::optional<double> readClipLength(const std::filesystem::path& file);

}  // namespace ws
