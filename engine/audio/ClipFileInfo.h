#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace ws {

class FileSource;

// Length in seconds of a WAV or Ogg (Vorbis, Opus) file, read from its
// headers without decoding. None when the file is not one of those or is
// damaged.
std::optional<double> readClipLength(const std::filesystem::path& file);
std::optional<double> readClipLength(const FileSource& files, const std::filesystem::path& file);
// The same from the file's bytes.
std::optional<double> clipLength(std::string_view bytes);

}  // namespace ws
