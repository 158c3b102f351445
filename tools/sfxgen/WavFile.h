#pragma once
#include <filesystem>
#include <vector>

namespace ws::sfx {

// Writes interleaved float samples (-1..1) as 16-bit PCM. Written to a
// temporary name and renamed, so an interrupted build leaves no torn clip.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate, int channels);

}  // namespace ws::sfx
