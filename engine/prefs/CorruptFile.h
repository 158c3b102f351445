#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace ws {

// "20261223T064512Z": the UTC time stamp put on files moved aside.
std::string utcStamp(std::chrono::system_clock::time_point when);

// Moves a damaged SQLite file to <file>.corrupt-<UTC stamp>[-N], with its -wal, -shm
// and -journal files, so nothing of it is lost and a fresh file can take its place.
// Never overwrites an existing file. Returns the new path, or nullopt with a reason.
std::optional<std::filesystem::path> moveCorruptAside(const std::filesystem::path& file,
                                                      std::string& error);

}  // namespace ws
