#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace ws {

// A parsed object template: one object tree in the scene file format, read once
// and instantiated any number of times.
class Prefab {
public:
    Prefab(std::string name, std::string file, nlohmann::json root)
        : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)) {}
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return root_; }

private:
    std::string name_;
    std::string file_;
    nlohmann::json root_;
};

using PrefabRef = std::shared_ptr<const Prefab>;

}  // namespace ws
