#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class Object;

// The objects of one loaded scene file (or the scene of objects that survive loads).
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Root objects in order.
    std::vector<Object*> roots() const;
    // Finds by a path from the root ("Canvas/Controls/Boostbtn"); a leading '/' is allowed.
    Object* find(std::string_view path) const;
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

private:
    friend class Engine;
    friend class ObjectBuilder;
    Object* adopt(std::unique_ptr<Object> o);
    std::unique_ptr<Object> release(Object* o);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Object>> objects_;  // every object of the scene, parents before children
};

}  // namespace ws
