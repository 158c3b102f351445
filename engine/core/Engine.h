#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/BuildList.h"
#include "engine/core/FileSource.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace ws {

class Component;
class EngineSystem;
class Object;

struct EngineConfig {
    std::filesystem::path contentDir;  // holds build.json, scenes/, prefabs/
    uint32_t seed = 1;
    // Folders of assets generated at build time (sounds, the font), looked in after contentDir.
    std::vector<std::filesystem::path> assetDirs;
    std::shared_ptr<const FileSource> files;  // how files are read; plain files when null
    // Runs that draw nothing: a folder of the scenes written without their near-only
    // decoration at build time, read in place of a scene not changed since. Empty: none.
    std::filesystem::path headlessScenesDir;
};

// The frame loop and the owner of scenes, objects, clocks, delayed calls and services.
//
// Each frame: starts of new components; fixed physics steps (components, then systems);
// frame updates; due delayed calls, waiting routines and systems' after-update (tweens);
// after-frame updates; deferred destroys and a pending scene load; systems' end of frame.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Services& services() { return services_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    const std::filesystem::path& contentDir() const { return config_.contentDir; }
    // The content folder, then the generated asset folders: where sounds and fonts are looked for.
    std::vector<std::filesystem::path> assetDirs() const;
    const FileSource& files() const { return *config_.files; }
    const BuildList& buildList() const { return buildList_; }

    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);

    // Runs one frame of `realSeconds` (clamped to at most 1/3 s).
    void frame(float realSeconds);

    // Scenes: a load takes effect at the end of the frame; the last request wins.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    // Loads at once (start-up, tests). On a content error logs it, keeps the current scene, returns false.
    bool loadSceneNow(const std::string& name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    const std::string& sceneName() const { return active_->name(); }
    bool sceneLoadPending() const { return pendingLoad_.has_value(); }

    // A level that cannot be built (its scene refused at a load during the run, or the
    // player it needs) must not sit there: the run reports it here and the app ends the run
    // (headless) or shows it and goes back to the menu (windowed).
    void contentFailed(std::string message);
    const std::optional<std::string>& contentFailure() const { return contentFailure_; }
    void clearContentFailure() { contentFailure_.reset(); }
    // The message of the last prefab instance that could not be built.
    const std::string& lastBuildError() const { return lastBuildError_; }

    // Objects.
    Object* createObject(const std::string& name, Object* parent = nullptr);
    // Creates an object from a template; the new components' creation runs at once.
    Object* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Object* parent = nullptr);
    Object* instantiate(const Prefab& prefab, Object* parent = nullptr);
    void destroy(Object* object);        // at the end of the frame
    void destroy(Component* component);  // at the end of the frame
    void dontDestroyOnLoad(Object& object);
    // Finds by path in the active scene, then among the survivors.
    Object* findObject(std::string_view path) const;
    std::vector<Object*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents() const;

    // Prefabs by name (content/prefabs/<name>.json), parsed once. Logs and returns null on error.
    PrefabRef prefab(const std::string& name);
    PrefabRef prefabOrThrow(const std::string& name);
    // A part of a scene kept in its own file (content/parts/<name>.json), parsed once;
    // throws a ContentError naming the file when it is missing or not JSON.
    std::shared_ptr<const nlohmann::json> partOrThrow(const std::string& name);

    // Builds the prefab once, unstarted, and frees it: throws the ContentError an instance
    // would meet. Each prefab is checked once per run.
    void checkPrefab(const Prefab& prefab);

    // Reads and checks a scene file without loading it; throws ContentError.
    void validateScene(const std::string& name);

    void startRoutine(Component& owner, Routine routine);
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Lifecycle plumbing used by Object and Component.
    void componentAdded(Component& c);
    void activationChanged(Object& o);
    void componentEnabledChanged(Component& c);
    const std::vector<Component*>& liveComponents() const { return live_; }
    // Entries the per-frame dispatch walks (physics step, update and late update together):
    // components whose types lack a hook leave its list after their first call.
    std::size_t frameHookEntries() const;

private:
    // Builds a prefab instance, placed at `pose` (world) when given, and brings it to life.
    Object* build(const Prefab& prefab, Object* parent, const std::pair<Vec3, Quat>* pose);
    void runStarts();
    void bringToLife(const std::vector<Object*>& objects);
    void createComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void processDestroys();
    void freeObject(Object* o);
    void finishComponent(Component& c);
    void performSceneLoad();
    std::unique_ptr<Scene> buildScene(const std::string& name, std::vector<Object*>& built);
    std::filesystem::path headlessScene(const std::filesystem::path& source, const std::string& name) const;
    void unloadScene(Scene& scene);
    void runRoutines();
    void compactLive();
    template <class F>
    void dispatch(int hook, F&& call, const char* name);
    template <class F>
    void forEachSystem(F&& fn);

    EngineConfig config_;
    BuildList buildList_;
    Time time_;
    Services services_;
    Random random_;
    Scheduler scheduler_;
    std::vector<EngineSystem*> systems_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> live_;       // created components, creation order; null when gone
    // Per frame hook, the created components that may have it, creation order; null when
    // gone or found without it.
    static constexpr int kFrameHooks = 3;  // physics step, update, late update
    std::vector<Component*> hooked_[kFrameHooks];
    bool hookedDirty_[kFrameHooks] = {};
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startScratch_;  // runStarts' own list, kept for its capacity
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::optional<std::string> pendingLoad_;
    std::optional<std::string> contentFailure_;
    std::string lastBuildError_;
    std::map<std::string, PrefabRef> prefabs_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> parts_;
    std::set<std::string> checkedPrefabs_;  // test-built, or being test-built (a prefab naming itself)
    struct RunningRoutine {
        Ref<Component> owner;
        Routine::Handle handle;
        double resumeAt;
        bool realtime;
    };
    std::vector<RunningRoutine> routines_;
    double accumulator_ = 0;
    bool quit_ = false;
    bool liveDirty_ = false;
};

// Calls a hook of a component, logging (not propagating) a missing reference or content error.
void guardedCall(Component& c, const char* hook, const std::function<void()>& fn);

template <class T>
T* Engine::findComponent() const {
    for (const Scene* s : {active_.get(), persistent_.get()}) {
        for (const auto& o : s->objects()) {
            if (o->destroying()) continue;
            if (T* t = o->template getComponent<T>()) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findComponents() const {
    std::vector<T*> out;
    for (const Scene* s : {active_.get(), persistent_.get()}) {
        for (const auto& o : s->objects()) {
            if (o->destroying()) continue;
            for (T* t : o->template getComponents<T>()) out.push_back(t);
        }
    }
    return out;
}

}  // namespace ws
