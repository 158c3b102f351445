#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace ws {

// Replaces a whole file so that a reader, or a run killed half-way, finds either the old
// contents or the new ones: the text goes to PATH.tmp, which is then renamed over PATH.
// Returns an empty string, or what failed (naming the file).
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace ws
