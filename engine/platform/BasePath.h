#pragma once
#include <filesystem>

namespace ws {

// The folder holding the running executable (empty when the system cannot say).
std::filesystem::path executableDir();

}  // namespace ws

namespace ws {

// Where the game keeps the player's files, from the system's convention
// (~/.local/share/wingsuit on Linux; the app's own storage on a phone). SDL creates
// it, private to the user. Empty when the system cannot say.
std::filesystem::path userDataDir();

}  // namespace ws
