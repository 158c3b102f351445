/*
 * Finds, reads and sets aside the player's small data files. An empty path stands for "do not
 * save" throughout: locating returns it when the folder cannot be made, setting aside returns it
 * when the move fails, and reading takes it as no file.
 */
#include "engine/prefs/DataFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/CorruptFile.h"
#include "engine/prefs/DataDir.h"

namespace ws {

std::filesystem::path locateDataFile(const std::filesystem::path& dataDir, std::string_view file, std::string_view what) {
    std::string error;
    if (!createPrivateDirectories(dataDir, error)) {
        Log::error(std::string(what) + ": " + error + "; " + std::string(what) + " will not be saved");
        return {};
    }
    return dataDir / file;
}

std::optional<std::string> readDataFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be checked counts as absent.
    if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path setDamagedDataFileAside(const std::filesystem::path& path, const std::string& problem,
                                              std::string_view what, std::string_view fallback) {
    std::string error;
    auto aside = moveCorruptAside(path, error);
    Log::error(std::string(what) + ": " + path.string() + " is damaged (" + problem + "); " +
               (aside ? "moved it to " + aside->string() + " and" : error + ";") + " " + std::string(fallback));
    // After a move the old name is free, so saving can go on there.
    return aside ? path : std::filesystem::path();
}

}  // namespace ws
