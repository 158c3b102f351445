#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

// The player's small JSON files beside the progress store (settings, best runs). `what`
// names the file in log lines ("settings", "best runs").

// Makes the data dir (mode 0700) and names `file` in it; an empty path, with one error
// line, when the folder cannot be made, so nothing is saved.
std::filesystem::path locateDataFile(const std::filesystem::path& dataDir, std::string_view file, std::string_view what);

// The file's text; nothing when it is not there.
std::optional<std::string> readDataFile(const std::filesystem::path& path);

// A file that could not be read is moved aside and the reason logged, ending with
// `fallback` ("using the defaults"). Returns the path to keep saving to: empty when the
// file could not be moved, so it is never overwritten.
std::filesystem::path setDamagedDataFileAside(const std::filesystem::path& path, const std::string& problem,
                                              std::string_view what, std::string_view fallback);

}  // namespace ws
