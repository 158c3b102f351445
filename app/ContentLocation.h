#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ws {

// Where a run's content is: the folder with build.json, and the folders of assets
// generated at build time (sounds, the font) looked in after it.
struct ContentLocation {
    std::filesystem::path content;
    std::vector<std::filesystem::path> assetDirs;
    std::string error;  // set when no content was found: names every place looked at

    // --content DIR wins; otherwise the installed share folder next to the executable's
    // bin folder, then a content folder beside the executable (the build tree links the
    // source tree's there, with its generated assets in generated/).
    static ContentLocation find(const std::optional<std::string>& override, const std::filesystem::path& exeDir);
};

}  // namespace ws
