#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimControllerDef.h"

namespace ws {

// Controller files by name, each parsed once (an engine service).
class AnimControllerLibrary {
public:
    explicit AnimControllerLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // `name` is a file in the folder ("player.json"; the extension may be left off).
    // Throws AnimLoadError; a failed file is tried again on the next call.
    std::shared_ptr<const AnimControllerDef> get(const std::string& name);

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::map<std::string, std::shared_ptr<const AnimControllerDef>> loaded_;
};

}  // namespace ws
