#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace ws {

// Where the game keeps what it writes: --data-dir DIR when given, else
// $XDG_DATA_HOME/wingsuit when that is absolute, else $HOME/.local/share/wingsuit.
std::filesystem::path resolveDataDir(const std::optional<std::string>& cliDir);

// Creates dir and any missing parents with mode 0700 (existing ones keep theirs).
// False with a reason in error when dir is not a usable directory afterwards.
bool createPrivateDirectories(const std::filesystem::path& dir, std::string& error);

}  // namespace ws
