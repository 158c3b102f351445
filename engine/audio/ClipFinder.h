#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class FileSource;

// Finds clip files by name in a list of folders, first folder first:
// "<dir>/<name>.wav", then "<dir>/<name>.ogg"; a name that already ends in
// .wav or .ogg is looked up as it is.
class ClipFinder {
public:
    explicit ClipFinder(std::vector<std::filesystem::path> dirs);
    // Looks through `files` (plain files unless set).
    void setFiles(std::shared_ptr<const FileSource> files) { files_ = std::move(files); }
    const FileSource& files() const { return *files_; }

    std::optional<std::filesystem::path> find(std::string_view name) const;
    // Names come from content files: only a plain file name is accepted, so a
    // name cannot reach outside the clip folders.
    static bool isPlainName(std::string_view name);
    std::string describe() const;  // the folders, for messages
    const std::vector<std::filesystem::path>& dirs() const { return dirs_; }

private:
    std::vector<std::filesystem::path> dirs_;
    std::shared_ptr<const FileSource> files_;
};

}  // namespace ws
