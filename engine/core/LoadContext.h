#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ws {

class Object;
class Component;
class Prefab;
class TypeInfo;

// What a field codec may ask of the loader while reading one field. References
// are resolved after every object of the file exists, through deferred fix-ups.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Raises a content error naming the file, the current object and field.
    [[noreturn]] virtual void fail(const std::string& problem) const = 0;
    // Runs `fixup` once all objects of the file exist; it gets the object at `path`
    // (relative to the file's root; "/..." from the scene root) or fails naming the path.
    virtual void resolveLater(std::string path, std::function<void(Object&)> fixup) = 0;
    virtual std::shared_ptr<const Prefab> loadPrefab(const std::string& name) = 0;
    // A prefab a field keeps for later instances: loaded and test-built now, so a broken
    // one refuses the file that names it instead of failing when the game needs it.
    virtual std::shared_ptr<const Prefab> referencePrefab(const std::string& name) { return loadPrefab(name); }
};

}  // namespace ws
