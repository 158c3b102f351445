#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimControllerDef.h"

namespace ws {

class FileSource;

// Controller files by name, each parsed once (an engine service).
class AnimControllerLibrary {
public:
    explicit AnimControllerLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // Reads through `files` (plain files unless set); the files must outlive the library.
    AnimControllerLibrary(std::filesystem::path dir, const FileSource& files) : dir_(std::move(dir)), files_(&files) {}

    // `name` is a file in the folder ("player.json"; the extension may be left off).
    // Throws AnimLoadError; a failed file is tried again on the next call.
    std::shared_ptr<const AnimControllerDef> get(const std::string& name);

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    const FileSource* files_ = nullptr;
    std::map<std::string, std::shared_ptr<const AnimControllerDef>> loaded_;
};

}  // namespace ws
