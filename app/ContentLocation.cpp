/*
 * Tests candidate folders for a build.json and returns the first that has one, or a filled error
 * string instead of an exception, so callers test error before they use the paths.
 */
#include "app/ContentLocation.h"

#include <system_error>

namespace ws {
namespace {

bool hasBuildList(const std::filesystem::path& dir) {
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as having no build list.
    return std::filesystem::is_regular_file(dir / "build.json", ec);
}

}  // namespace

ContentLocation ContentLocation::find(const std::optional<std::string>& override, const std::filesystem::path& exeDir) {
    ContentLocation out;
    if (override) {
        out.content = *override;
        // A failed override ends the search here: falling back would run content other than the
        // one named.
        if (!hasBuildList(out.content)) out.error = "no game content in " + out.content.string() + " (it has no build.json)";
        return out;
    }
    const std::filesystem::path installed = (exeDir / ".." / "share" / "wingsuit" / "content").lexically_normal();
    const std::filesystem::path beside = exeDir / "content";
    if (hasBuildList(installed)) {
        out.content = installed;
        return out;
    }
    if (hasBuildList(beside)) {
        out.content = beside;
        std::error_code ec;
        if (std::filesystem::is_directory(exeDir / "generated", ec)) out.assetDirs.push_back(exeDir / "generated");
        return out;
    }
    out.error = "no game content found: looked for build.json in " + installed.string() + " and in " +
                beside.string() + " (use --content DIR to name the content folder)";
    return out;
}

}  // namespace ws
