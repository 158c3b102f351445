/*
 * Turns a clip name into the path of an existing file, asking a replaceable FileSource whether
 * each candidate exists. find() checks the name with isPlainName() before it builds any path, and
 * returns nullopt both for a refused name and for one not found.
 */
#include "engine/audio/ClipFinder.h"

#include "engine/core/FileSource.h"

#include <system_error>

namespace ws {

namespace {
bool endsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
}  // namespace

bool ClipFinder::isPlainName(std::string_view name)
{
    // A leading dot is refused, which covers "." and ".."; with slashes and colons refused below,
    // the name stays a single path component.
    if (name.empty() || name.size() > 200 || name.front() == '.')
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ' ';
        if (!ok)
            return false;
    }
    return true;
}

ClipFinder::ClipFinder(std::vector<std::filesystem::path> dirs)
    : dirs_(std::move(dirs)), files_(std::make_shared<PlainFileSource>()) {}

std::optional<std::filesystem::path> ClipFinder::find(std::string_view name) const
{
    if (!isPlainName(name))
        return std::nullopt;
    std::vector<std::string> candidates;
    if (endsWith(name, ".wav") || endsWith(name, ".ogg"))
        candidates.emplace_back(name);
    else
        candidates = {std::string(name) + ".wav", std::string(name) + ".ogg"};
    // Folders are the outer loop, so an .ogg in the first folder wins over a .wav in the second.
    for (const auto& dir : dirs_)
        for (const auto& file : candidates) {
            std::filesystem::path p = dir / file;
            if (files_->exists(p))
                return p;
        }
    return std::nullopt;
}

std::string ClipFinder::describe() const
{
    if (dirs_.empty())
        return "(no clip folders)";
    std::string out;
    for (const auto& d : dirs_) {
        if (!out.empty())
            out += ", ";
        out += d.string();
    }
    return out;
}

}  // namespace ws
