/*
 * Reads whole files through stat and C streams, treating whatever is not a regular file as absent,
 * so a folder gives nothing from read and false from exists.
 */
#include "engine/core/FileSource.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace ws {

std::optional<std::string> PlainFileSource::read(const std::filesystem::path& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return std::nullopt;
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));  // one allocation for the usual unchanging file
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) data.append(buffer, n);
    // fread returns 0 both at the end and on an error, so this keeps a partly read file from
    // passing as a whole one.
    if (std::ferror(f.get())) return std::nullopt;
    return data;
}

bool PlainFileSource::exists(const std::filesystem::path& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace ws
