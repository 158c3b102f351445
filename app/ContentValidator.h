#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ws {

// `--validate`: reads every file the game can load from a content folder (build list,
// prefabs, scenes, animation controllers, settings, heightmaps, input scripts) and lists
// each problem, naming the file. Errors logged while a file is checked count as problems.
class ContentValidator {
public:
    static std::vector<std::string> check(const std::filesystem::path& contentDir, unsigned seed = 1);
};

}  // namespace ws
