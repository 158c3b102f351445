#include "engine/prefs/CorruptFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace ws {
namespace {

constexpr std::array<const char*, 3> kSideSuffixes{"-wal", "-shm", "-journal"};

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Rename that fails with EEXIST rather than replacing the target. A hard link is
// atomic about that; where the file system has no hard links, check then rename.
bool moveNoReplace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        const int err = errno;
        ::unlink(to.c_str());  // the data is still under its old name
        errno = err;
        return false;
    }
    if (errno == EEXIST) return false;
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool nameIsFree(const std::string& base) {
    if (exists(base)) return false;
    for (const char* suffix : kSideSuffixes) {
        if (exists(base + suffix)) return false;
    }
    return true;
}

}  // namespace

std::string utcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::optional<std::filesystem::path> moveCorruptAside(const std::filesystem::path& file,
                                                      std::string& error) {
    const std::string from = file.string();
    const std::string stem = from + ".corrupt-" + utcStamp(std::chrono::system_clock::now());
    for (int n = 0; n < 1000; ++n) {
        const std::string to = n == 0 ? stem : stem + "-" + std::to_string(n);
        if (!nameIsFree(to)) continue;
        if (!moveNoReplace(from, to)) {
            if (errno == EEXIST) continue;  // taken since we looked
            error = "cannot rename " + from + " to " + to + ": " + std::strerror(errno);
            return std::nullopt;
        }
        // A stale -wal next to the fresh file would be replayed into it: these must move too.
        for (const char* suffix : kSideSuffixes) {
            if (!exists(from + suffix)) continue;
            if (!moveNoReplace(from + suffix, to + suffix)) {
                error = "moved " + from + " to " + to + " but cannot move its " + suffix + " file: " +
                        std::strerror(errno);
                return std::nullopt;
            }
        }
        return std::filesystem::path(to);
    }
    error = "no free name for " + stem;
    return std::nullopt;
}

}  // namespace ws
