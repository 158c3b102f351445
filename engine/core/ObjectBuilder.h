#pragma once
// Builds object trees from content JSON. Format of an object entry:
//   {"name": "Player", "tag": "Player", "layer": 8, "active": true,
//    "position": [0, 1, 0], "euler": [0, 90, 0], "scale": [1, 1, 1],   (local to the parent)
//    "components": [{"type": "wing", "enabled": true, "Speed": 9000, "_camobj": "Parentobj/_camobj"}],
//    "children": [ ...object entries... ]}
// or a prefab instance: {"prefab": "Player", "name": ..., "position": ..., "children": [...],
//    "overrides": {"": {"wing": {"Speed": 9000}}, "Parentobj/_camobj": {"active": false}}}
// A scene file is {"objects": [ ...object entries... ]}; a prefab file is one object entry.
// In a scene, {"include": "Menu/Levels"} stands for the entries of content/parts/Menu/Levels.json
// (one object entry, or {"objects": [...]}), built in its place as if written there: its
// references are the scene's own. A scene stays small this way without prefab semantics.
// References are object paths: relative to the file's root (the scene's roots, or the prefab's root
// object, "" or "." being the root itself); a leading '/' looks in the loaded scenes instead.
// A component reference may name the type: "Canvas/Joystick#Virtualjoystick".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"

namespace ws {

class Engine;
class Object;
class Scene;

class ObjectBuilder : public LoadContext {
public:
    ObjectBuilder(Engine& engine, Scene& scene, std::string file);

    // Builds every entry of a scene file's "objects" array as roots of the scene.
    void buildScene(const nlohmann::json& sceneJson);
    // Builds one prefab instance under `parent` (or as a root); returns its root object.
    Object* buildPrefab(const Prefab& prefab, Object* parent);
    // Resolves the references; on failure throws ContentError. Objects stay dormant (no lifecycle).
    void finish();
    // Objects built so far, parents before children.
    const std::vector<Object*>& built() const { return built_; }
    // Frees every object built so far without running any lifecycle hook (after a failure).
    void discard();

    [[noreturn]] void fail(const std::string& problem) const override;
    void resolveLater(std::string path, std::function<void(Object&)> fixup) override;
    std::shared_ptr<const Prefab> loadPrefab(const std::string& name) override;
    std::shared_ptr<const Prefab> referencePrefab(const std::string& name) override;
    // A test build: references into the loaded scenes ("/...") are left for the real instance.
    void setTestBuild(bool test) { testBuild_ = test; }

private:
    struct Frame {
        std::string file;
        Object* root = nullptr;  // nullptr: the scene's roots
        std::string objectPath;
        std::string field;
    };
    struct Fixup {
        Frame where;
        std::string path;
        std::function<void(Object&)> apply;
    };
    Object* buildEntry(const nlohmann::json& entry, Object* parent, const std::string& parentPath);
    // An entry of an "objects" or "children" array: one object, or the objects of an include.
    void buildListed(const nlohmann::json& entry, Object* parent, const std::string& parentPath);
    void buildInclude(const nlohmann::json& entry, Object* parent, const std::string& parentPath);
    void applyComponents(Object& o, const nlohmann::json& list);
    void applyFields(class Component& c, const nlohmann::json& fields, bool allowType);
    void checkRules(class Component& c);
    void applyOverrides(Object& root, const nlohmann::json& overrides);
    void applyTransform(Object& o, const nlohmann::json& entry);
    Object* resolve(const Frame& where, const std::string& path) const;

    Engine& engine_;
    Scene& scene_;
    Frame frame_;
    std::vector<Fixup> fixups_;
    std::vector<Object*> built_;
    std::unordered_map<std::string_view, Object*> rootsByName_;  // during finish()
    int prefabDepth_ = 0;
    int includeDepth_ = 0;
    int depth_ = 0;
    bool testBuild_ = false;  // children arrays being built, inside each other
};

}  // namespace ws
