#include "engine/audio/ClipFinder.h"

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

std::optional<std::filesystem::path> ClipFinder::find(std::string_view name) const
{
    if (!isPlainName(name))
        return std::nullopt;
    std::vector<std::string> candidates;
    if (endsWith(name, ".wav") || endsWith(name, ".ogg"))
        candidates.emplace_back(name);
    else
        candidates = {std::string(name) + ".wav", std::string(name) + ".ogg"};
    for (const auto& dir : dirs_)
        for (const auto& file : candidates) {
            std::filesystem::path p = dir / file;
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec))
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
