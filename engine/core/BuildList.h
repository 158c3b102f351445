#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ws {

class FileSource;

// The scenes of the game in build order, read from content/build.json:
// {"scenes": ["Splash", "Loader", "Menu", ...]}; scene files are content/scenes/<name>.json.
class BuildList {
public:
    static BuildList load(const std::filesystem::path& contentDir);  // throws ContentError
    static BuildList load(const FileSource& files, const std::filesystem::path& contentDir);
    const std::vector<std::string>& scenes() const { return scenes_; }
    std::optional<std::string> nameAt(int index) const;
    int indexOf(const std::string& name) const;  // -1 if absent

    std::vector<std::string> scenes_;
};

}  // namespace ws
