/*
 * Chooses the folder for the game's data and creates it for the user alone. The choice only builds
 * a path; creating the folder is a separate step that reports why it failed.
 */
#include "engine/prefs/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ws {
namespace {

bool isAbsolute(const char* p) { return p != nullptr && p[0] == '/'; }

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); isAbsolute(home)) return home;
    // Services and some launchers run without HOME; the password database still knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also gives 0, but leaves found null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        isAbsolute(found->pw_dir)) {
        return found->pw_dir;
    }
    return ".";
}

}  // namespace

std::filesystem::path resolveDataDir(const std::optional<std::string>& cliDir) {
    if (cliDir && !cliDir->empty()) return *cliDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); isAbsolute(xdg)) {
        return std::filesystem::path(xdg) / "wingsuit";
    }
    return homeDir() / ".local" / "share" / "wingsuit";
}

bool createPrivateDirectories(const std::filesystem::path& dir, std::string& error) {
    std::filesystem::path prefix;
    // Creates the path from the top down: for "/a/b" the prefix is "/", then "/a", then "/a/b",
    // and the root is skipped.
    for (const auto& part : dir.lexically_normal()) {
        prefix /= part;
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        // EEXIST is also the answer when a plain file has the name; the stat below tells that
        // apart for the last part.
        if (::mkdir(prefix.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = "cannot create " + prefix.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::stat(dir.empty() ? "." : dir.c_str(), &st) != 0) {
        error = "cannot reach " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = dir.string() + " is not a directory";
        return false;
    }
    return true;
}

}  // namespace ws
