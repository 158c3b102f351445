/*
 * Runs the game frame by frame and carries objects and components from creation to release. A
 * build leaves objects dormant; bringToLife or a later activation runs onCreate and onEnable, and
 * onStart waits for runStarts. Destroys and requested scene loads wait until the frame's hook
 * passes are over. Hooks may add or destroy things in the middle of a pass, so the lists of hooks,
 * starts, routines and destroys are indexed, swapped out or left with null holes, which
 * compactLive closes.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

namespace {
std::string describe(const Component& c) {
    std::string type = c.type() ? c.type()->name() : std::string("component");
    return type + " on '" + c.object().path() + "'";
}

// Content names become file names: keep them plain so they cannot leave the content folder.
bool plainContentName(const std::string& name) {
    // Accepts "Level 1/Boss-2"; refuses "", "/Menu", "../Menu" and also "a..b", since two dots in
    // a row are refused wherever they stand. Backslash and colon fail the character test below.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == ' ' ||
               ch == '/' || ch == '.';
    });
}
}  // namespace

// Turns an exception derived from std::exception into a log line, so the caller's own steps go on:
// finishComponent, for one, still clears its slots when onDestroy throws. Other exception types
// pass through.
void guardedCall(Component& c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const DeadReferenceError&) {
        Log::error(describe(c) + ": " + hook + ": missing reference");
    } catch (const std::exception& e) {
        Log::error(describe(c) + ": " + hook + ": " + e.what());
    }
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    if (!config_.files) config_.files = std::make_shared<PlainFileSource>();
    if (!config_.contentDir.empty() && config_.files->exists(config_.contentDir / "build.json")) {
        try {
            buildList_ = BuildList::load(*config_.files, config_.contentDir);
        } catch (const std::exception& e) {
            Log::error(e.what());
        }
    }
}

std::vector<std::filesystem::path> Engine::assetDirs() const {
    std::vector<std::filesystem::path> dirs{config_.contentDir};
    dirs.insert(dirs.end(), config_.assetDirs.begin(), config_.assetDirs.end());
    return dirs;
}

// Both scenes are unloaded before either is freed, so the last hooks and the objectDestroyed calls
// still find objects, systems and services in place. Suspended routines are held as bare handles
// and need an explicit destroy.
Engine::~Engine() {
    unloadScene(*active_);
    unloadScene(*persistent_);
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    scheduler_.clear();
    active_.reset();
    persistent_.reset();
    systems_.clear();
    services_.clear();
}

void Engine::addSystem(EngineSystem* system) {
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

template <class F>
void Engine::forEachSystem(F&& fn) {
    // By index: a system may be added while the others run (it joins at once).
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

// Calls one per-frame hook on the listed components that are started, enabled and active. A hook
// can create components, which pushes onto this same list and may reallocate it; access by index
// stays valid. An exception ends only that component's call.
template <class F>
void Engine::dispatch(int hook, F&& call, const char* name) {
    static_assert(kFrameHooks == Component::kFrameHooks);
    std::vector<Component*>& list = hooked_[hook];
    const size_t n = list.size();  // components created during the pass wait for the next one
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << hook);
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        try {
            call(*c);
        } catch (const DeadReferenceError&) {
            Log::error(describe(*c) + ": " + name + ": missing reference");
        } catch (const std::exception& e) {
            Log::error(describe(*c) + ": " + name + ": " + e.what());
        }
        if (c->missingHooks_ & bit) {  // its type has no such hook: leave it out from now on
            // Only a hole is left: erasing here would shift the entries still to be visited and
            // make the stored hookIndex_ values wrong.
            list[i] = nullptr;
            hookedDirty_[hook] = true;
        }
    }
}

void Engine::frame(float realSeconds) {
    float dt = std::clamp(realSeconds, 0.0f, Time::kMaxFrameTime);
    ++time_.frame_;
    time_.unscaledDelta_ = dt;
    time_.unscaledTime_ += dt;
    const float scaled = dt * time_.timeScale_;
    time_.delta_ = scaled;
    time_.time_ += scaled;

    // Starts first, so input handed on at the start of the frame (a scripted click) finds
    // components that were enabled during the last frame ready.
    runStarts();
    forEachSystem([&](EngineSystem& s) { s.beginFrame(*this); });

    accumulator_ += scaled;
    int steps = 0;
    constexpr double kEpsilon = 1e-7;
    // Fixed steps use up the accumulated time. Were the step 0.02 and the accumulator 0.05, two
    // steps would run and leave 0.01, a stepFraction of 0.5. The epsilon lets a sum that rounding
    // left just short of a step count as one, which can leave a tiny negative rest, cleared below.
    while (accumulator_ + kEpsilon >= Time::kFixedStep && steps < Time::kMaxStepsPerFrame) {
        time_.inPhysics_ = true;
        time_.delta_ = Time::kFixedStep;
        ++time_.steps_;
        dispatch(Component::kPhysicsHook, [](Component& c) { c.onPhysicsStep(); }, "physics step");
        forEachSystem([&](EngineSystem& s) { s.physicsStep(*this, Time::kFixedStep); });
        accumulator_ -= Time::kFixedStep;
        ++steps;
    }
    if (accumulator_ >= Time::kFixedStep) accumulator_ = 0;  // too far behind: drop the backlog
    if (accumulator_ < 0) accumulator_ = 0;
    time_.inPhysics_ = false;
    time_.stepFraction_ = static_cast<float>(accumulator_ / Time::kFixedStep);
    time_.delta_ = scaled;

    dispatch(Component::kUpdateHook, [](Component& c) { c.onUpdate(); }, "update");

    if (time_.timeScale_ > 0) {
        while (auto call = scheduler_.takeNextDue(time_.time_, time_.frame_)) {
            // The target is resolved only when its turn comes; a call whose component is gone is
            // dropped.
            if (Component* c = call->target.get()) c->call(call->method);
        }
    }
    runRoutines();
    forEachSystem([&](EngineSystem& s) { s.afterUpdate(*this); });

    dispatch(Component::kLateUpdateHook, [](Component& c) { c.onLateUpdate(); }, "late update");

    processDestroys();
    if (pendingLoad_) performSceneLoad();
    forEachSystem([&](EngineSystem& s) { s.endFrame(*this); });
    compactLive();
}

void Engine::runStarts() {
    if (pendingStart_.empty()) return;
    // Components waiting for their object to be activated stay listed from frame to frame;
    // the list they are moved through is kept, so a frame allocates nothing for them.
    std::vector<Ref<Component>> pending = std::move(startScratch_);
    pending.clear();
    // onStart can create components, which join pendingStart_; with the list swapped out they wait
    // for the next frame's pass instead of changing the one being walked.
    pending.swap(pendingStart_);
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (c->enabled_ && c->object_->activeInHierarchy_ && !c->destroying_) {
            c->started_ = true;
            guardedCall(*c, "start", [c] { c->onStart(); });
        } else {
            pendingStart_.push_back(std::move(r));
        }
    }
    pending.clear();
    startScratch_ = std::move(pending);
}

// Lists the component and runs onCreate, once at most: the flag is set first, so a nested call
// from inside onCreate returns at once. A false enabled_ does not hold creation back, only
// onEnable and onStart.
void Engine::createComponent(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    for (int h = 0; h < Component::kFrameHooks; ++h) {
        // A skipped list leaves hookIndex_ at 0, a slot that may belong to another component;
        // finishComponent therefore compares the pointer before it clears a slot.
        if (c.missingHooks_ & (1u << h)) continue;
        c.hookIndex_[h] = hooked_[h].size();
        hooked_[h].push_back(&c);
    }
    pendingStart_.emplace_back(&c);
    guardedCall(c, "create", [&c] { c.onCreate(); });
}

void Engine::enableComponent(Component& c) {
    if (!c.created_ || c.enabledCalled_ || !c.enabled_ || c.destroying_ || !c.object_->activeInHierarchy_) return;
    // Set before the hook, so that an onEnable which disables its own component gets the matching
    // onDisable from disableComponent.
    c.enabledCalled_ = true;
    guardedCall(c, "enable", [&c] { c.onEnable(); });
}

void Engine::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    guardedCall(c, "disable", [&c] { c.onDisable(); });
}

void Engine::bringToLife(const std::vector<Object*>& objects) {
    // All objects go live before the first hook runs, so a hook that adds a component to a later,
    // active object of the same build takes effect at once.
    for (Object* o : objects) o->live_ = true;
    for (Object* o : objects) {
        if (o->destroying_ || !o->activeInHierarchy_) continue;
        // Hooks may add components to this very object, so the size is read again on each turn.
        // Those already created and enabled pass through unchanged.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            createComponent(c);
            enableComponent(c);
        }
    }
}

void Engine::componentAdded(Component& c) {
    if (!c.object_->live_ || !c.object_->activeInHierarchy_) return;
    createComponent(c);
    enableComponent(c);
}

void Engine::activationChanged(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (o.activeInHierarchy_) {
            createComponent(c);
            enableComponent(c);
        } else {
            disableComponent(c);
        }
    }
}

void Engine::componentEnabledChanged(Component& c) {
    if (!c.object_->live_) return;
    if (c.enabled_) {
        enableComponent(c);
    } else {
        disableComponent(c);
    }
}

Object* Engine::createObject(const std::string& name, Object* parent) {
    Scene& scene = parent && parent->scene_ ? *parent->scene_ : *active_;
    Object* o = scene.adopt(std::make_unique<Object>(*this, name));
    if (parent) o->transform().setParent(&parent->transform(), false);
    o->live_ = true;
    return o;
}

Object* Engine::instantiate(const Prefab& prefab, Object* parent) { return build(prefab, parent, nullptr); }

Object* Engine::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Object* parent) {
    const std::pair<Vec3, Quat> pose{position, rotation};
    return build(prefab, parent, &pose);
}

Object* Engine::build(const Prefab& prefab, Object* parent, const std::pair<Vec3, Quat>* pose) {
    Scene& scene = parent && parent->scene_ ? *parent->scene_ : *active_;
    ObjectBuilder b(*this, scene, prefab.file());
    try {
        Object* root = b.buildPrefab(prefab, parent);
        b.finish();
        // The pose is set before bringToLife, so onCreate already sees the final position.
        if (pose) root->transform().setPositionAndRotation(pose->first, pose->second);
        bringToLife(b.built());
        return root;
    } catch (const ContentError& e) {
        // The half-built objects are dropped while still dormant; the caller gets null and the
        // reason stays in lastBuildError_.
        b.discard();
        lastBuildError_ = e.what();
        Log::error(e.what());
        return nullptr;
    }
}

void Engine::destroy(Object* o) {
    if (!o || o->destroying_) return;
    // Only marks and queues. The flag makes a second request a no-op, and the object keeps getting
    // its hooks until processDestroys: one destroyed in onUpdate can still get onLateUpdate in
    // that frame.
    o->destroying_ = true;
    destroyObjects_.emplace_back(o);
}

void Engine::destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    destroyComponents_.emplace_back(c);
}

// Ends one component in a fixed order: onDisable, onDestroy, list slots, delayed calls and last
// the life token, so references to it still resolve while its hooks run. One that was never
// created gets neither hook. Its memory is not freed here.
void Engine::finishComponent(Component& c) {
    c.destroying_ = true;
    disableComponent(c);
    if (c.created_) {
        guardedCall(c, "destroy", [&c] { c.onDestroy(); });
        if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
            live_[c.liveIndex_] = nullptr;
            liveDirty_ = true;
        }
        for (int h = 0; h < Component::kFrameHooks; ++h) {
            std::vector<Component*>& list = hooked_[h];
            if (c.hookIndex_[h] < list.size() && list[c.hookIndex_[h]] == &c) {
                list[c.hookIndex_[h]] = nullptr;
                hookedDirty_[h] = true;
            }
        }
    }
    scheduler_.cancelAll(c);
    c.life_->alive = false;
}

// Finishes a whole subtree, then frees it. The list grows breadth first: A with children B and C,
// and D under B, gives A, B, C, D. Hooks run in that order while the whole subtree is still
// allocated; the freeing goes backwards, D to A, so a child goes before its parent.
void Engine::freeObject(Object* root) {
    std::vector<Object*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* t : subtree[i]->transform().children()) subtree.push_back(&t->object());
    }
    for (Object* o : subtree) {
        o->destroying_ = true;
        for (auto& c : o->components_) finishComponent(*c);
        forEachSystem([&](EngineSystem& s) { s.objectDestroyed(*this, *o); });
        o->life_->alive = false;
    }
    root->transform().setParent(nullptr, false);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        Object* o = *it;
        if (o->scene_) o->scene_->release(o);  // frees it; children went first
    }
}

void Engine::processDestroys() {
    // Hooks run by this work can queue further destroys; the loop takes them in the same frame
    // until both queues are empty.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            Object& o = *c->object_;
            finishComponent(*c);
            auto& list = o.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs) {
            // Null when an ancestor in the same batch has already taken this object with it.
            if (Object* o = r.get()) freeObject(o);
        }
    }
}

std::size_t Engine::frameHookEntries() const {
    std::size_t n = 0;
    for (const auto& list : hooked_) {
        for (const Component* c : list) n += c != nullptr;
    }
    return n;
}

// Closes the holes and keeps the order, rewriting each stored slot: [a, null, c] becomes [a, c]
// and the index of c goes from 2 to 1. List and index must change together, since finishComponent
// finds its entry through the index.
void Engine::compactLive() {
    for (int h = 0; h < Component::kFrameHooks; ++h) {
        if (!hookedDirty_[h]) continue;
        std::vector<Component*>& list = hooked_[h];
        size_t w = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (Component* c = list[i]) {
                c->hookIndex_[h] = w;
                list[w++] = c;
            }
        }
        list.resize(w);
        hookedDirty_[h] = false;
    }
    if (!liveDirty_) return;
    size_t w = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        if (Component* c = live_[i]) {
            c->liveIndex_ = w;
            live_[w++] = c;
        }
    }
    live_.resize(w);
    liveDirty_ = false;
}

void Engine::dontDestroyOnLoad(Object& o) {
    if (o.scene_ == persistent_.get()) return;
    if (o.transform().parent()) o.transform().setParent(nullptr, true);
    std::vector<Object*> subtree{&o};
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* t : subtree[i]->transform().children()) subtree.push_back(&t->object());
    }
    for (Object* x : subtree) {
        if (!x->scene_) continue;
        auto owned = x->scene_->release(x);
        if (owned) persistent_->adopt(std::move(owned));
    }
}

Object* Engine::findObject(std::string_view path) const {
    if (Object* o = active_->find(path)) return o;
    return persistent_->find(path);
}

std::vector<Object*> Engine::findObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const Scene* s : {active_.get(), persistent_.get()}) {
        for (const auto& o : s->objects()) {
            if (!o->destroying_ && o->activeInHierarchy_ && o->tag() == tag) out.push_back(o.get());
        }
    }
    return out;
}

// Only notes the name; frame does the load after its hook passes, so the caller's scene stays
// loaded until then. Of several requests in one frame the last one counts.
void Engine::loadScene(const std::string& name) { pendingLoad_ = name; }

void Engine::loadScene(int buildIndex) {
    auto name = buildList_.nameAt(buildIndex);
    if (!name) {
        Log::error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = *name;
}

namespace {
nlohmann::json readJsonFile(const FileSource& files, const std::filesystem::path& path, const std::string& shown) {
    std::optional<std::string> text = files.read(path);
    if (!text) throw ContentError(shown, "", "", "cannot read the file");
    return parseContentJson(*text, shown);
}

// The file of a content name, or a ContentError: a name too long for the disk or a file
// that cannot be looked at is refused, never thrown past the loader.
std::filesystem::path contentFile(const FileSource& files, const std::filesystem::path& folder, const std::string& name,
                                  const std::string& shown, const char* kind) {
    if (name.size() > kMaxContentNameBytes) {
        throw ContentError(shown.substr(0, 80) + "...", "", "",
                           std::string("a ") + kind + " name is at most " + std::to_string(kMaxContentNameBytes) +
                               " bytes, this one has " + std::to_string(name.size()));
    }
    if (!plainContentName(name)) throw ContentError(shown, "", "", std::string("not a valid ") + kind + " name");
    auto path = folder / (name + ".json");
    if (!files.exists(path)) throw ContentError(shown, "", "", std::string("no such ") + kind);
    return path;
}
}  // namespace

std::filesystem::path Engine::headlessScene(const std::filesystem::path& source, const std::string& name) const {
    if (config_.headlessScenesDir.empty()) return source;
    const auto lean = config_.headlessScenesDir / (name + ".json");
    // Only while it is at least as new as its source: an edited scene is read as it stands.
    std::error_code ec;
    const auto leanTime = std::filesystem::last_write_time(lean, ec);
    if (ec) return source;
    const auto sourceTime = std::filesystem::last_write_time(source, ec);
    // Equal times choose lean; a source whose time cannot be read is itself returned.
    return !ec && leanTime >= sourceTime ? lean : source;
}

// Reads and builds a scene without making it live; to run it, a caller puts the scene in place and
// passes built to bringToLife. On failure built is left untouched.
std::unique_ptr<Scene> Engine::buildScene(const std::string& name, std::vector<Object*>& built) {
    const std::string shown = "content/scenes/" + name + ".json";
    auto path = contentFile(*config_.files, config_.contentDir / "scenes", name, shown, "scene");
    nlohmann::json j = readJsonFile(*config_.files, headlessScene(path, name), shown);
    auto scene = std::make_unique<Scene>(name, buildList_.indexOf(name));
    ObjectBuilder b(*this, *scene, shown);
    try {
        b.buildScene(j);
        b.finish();
    } catch (...) {
        b.discard();
        throw;
    }
    built = b.built();
    return scene;
}

void Engine::validateScene(const std::string& name) {
    std::vector<Object*> built;
    auto scene = buildScene(name, built);
    // Dormant objects: freeing the scene runs no hook.
    for (Object* o : built) {
        for (auto& c : o->components_) c->life_->alive = false;
        o->life_->alive = false;
    }
}

// Runs the end hooks for live objects but frees nothing; the memory goes when the caller drops the
// scene, so objects unloaded earlier are still allocated when later hooks run.
void Engine::unloadScene(Scene& scene) {
    for (const auto& o : scene.objects_) {
        if (!o->live_) continue;
        o->destroying_ = true;
        for (auto& c : o->components_) finishComponent(*c);
        forEachSystem([&](EngineSystem& s) { s.objectDestroyed(*this, *o); });
        o->life_->alive = false;
    }
    compactLive();
}

void Engine::performSceneLoad() {
    std::string name = *pendingLoad_;
    // Cleared first, so a loadScene call from a hook during this load is kept for the end of the
    // next frame.
    pendingLoad_.reset();
    std::vector<Object*> built;
    std::unique_ptr<Scene> scene;
    try {
        // The new scene is built completely before the old one is touched; a content error
        // therefore leaves the current scene running.
        scene = buildScene(name, built);
    } catch (const ContentError& e) {
        contentFailed(e.what());
        return;
    }
    unloadScene(*active_);
    active_ = std::move(scene);
    bringToLife(built);
}

void Engine::contentFailed(std::string message) {
    Log::error(message);
    if (!contentFailure_) contentFailure_ = std::move(message);  // the first cause is the one to show
}

bool Engine::loadSceneNow(const std::string& name) {
    std::vector<Object*> built;
    std::unique_ptr<Scene> scene;
    try {
        scene = buildScene(name, built);
    } catch (const ContentError& e) {
        Log::error(e.what());
        return false;
    }
    unloadScene(*active_);
    active_ = std::move(scene);
    bringToLife(built);
    return true;
}

// Cached by name after a successful read; a failed one leaves no entry, so the next request tries
// the file again.
PrefabRef Engine::prefabOrThrow(const std::string& name) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
    const std::string shown = "content/prefabs/" + name + ".json";
    auto path = contentFile(*config_.files, config_.contentDir / "prefabs", name, shown, "prefab");
    auto p = std::make_shared<const Prefab>(name, shown, readJsonFile(*config_.files, path, shown));
    prefabs_[name] = p;
    return p;
}

std::shared_ptr<const nlohmann::json> Engine::partOrThrow(const std::string& name) {
    if (auto it = parts_.find(name); it != parts_.end()) return it->second;
    const std::string shown = "content/parts/" + name + ".json";
    auto path = contentFile(*config_.files, config_.contentDir / "parts", name, shown, "part");
    auto part = std::make_shared<const nlohmann::json>(readJsonFile(*config_.files, path, shown));
    parts_[name] = part;
    return part;
}

void Engine::checkPrefab(const Prefab& prefab) {
    // Inserted before the build, so a check of the same name reached during it returns at once. A
    // failed check takes the name out again, and the next one builds afresh.
    if (!checkedPrefabs_.insert(prefab.name()).second) return;
    Scene scratch("", -1);
    ObjectBuilder b(*this, scratch, prefab.file());
    b.setTestBuild(true);
    try {
        b.buildPrefab(prefab, nullptr);
        b.finish();
    } catch (...) {
        b.discard();
        checkedPrefabs_.erase(prefab.name());
        throw;
    }
    b.discard();
}

PrefabRef Engine::prefab(const std::string& name) {
    try {
        return prefabOrThrow(name);
    } catch (const ContentError& e) {
        Log::error(e.what());
        return nullptr;
    }
}

// Runs the routine at once up to its first wait and keeps it only if it is still waiting. A
// realtime wait is measured on the unscaled clock, so it goes on while scaled time stands still.
void Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.resume();
    if (h.promise().error) {
        // Rethrown inside guardedCall to be logged like a failing hook. This must come before
        // destroy, which frees the promise holding the error.
        guardedCall(owner, "routine", [&] { std::rethrow_exception(h.promise().error); });
        h.destroy();
        return;
    }
    if (h.done()) {
        h.destroy();
        return;
    }
    auto& p = h.promise();
    p.pending = false;
    double base = p.realtime ? time_.unscaledTime_ : time_.time_;
    routines_.push_back({Ref<Component>(&owner), h, base + p.waitSeconds, p.realtime});
}

void Engine::runRoutines() {
    if (routines_.empty()) return;
    std::vector<RunningRoutine> current;
    // Swapped out because a resumed routine may start others, which are appended to routines_ and
    // are resumed from here in the next frame at the earliest.
    current.swap(routines_);
    std::vector<RunningRoutine> keep;
    for (auto& r : current) {
        Component* owner = r.owner.get();
        // An inactive object ends its routines for good rather than pausing them; merely disabling
        // the component does not.
        if (!owner || !owner->object_->activeInHierarchy_) {
            r.handle.destroy();
            continue;
        }
        double now = r.realtime ? time_.unscaledTime_ : time_.time_;
        if (now + 1e-9 < r.resumeAt) {
            keep.push_back(r);
            continue;
        }
        r.handle.resume();
        auto& p = r.handle.promise();
        if (p.error) {
            guardedCall(*owner, "routine", [&] { std::rethrow_exception(p.error); });
            r.handle.destroy();
            continue;
        }
        if (r.handle.done()) {
            r.handle.destroy();
            continue;
        }
        p.pending = false;
        r.realtime = p.realtime;
        // Counted from now, not from the time it was due: due at 1.00 but resumed at 1.01 with a
        // wait of 0.5, it is next due at 1.51. Even a wait of 0 goes round to the next frame.
        r.resumeAt = (p.realtime ? time_.unscaledTime_ : time_.time_) + p.waitSeconds;
        keep.push_back(r);
    }
    // Routines started while these ran come after them.
    for (auto& r : routines_) keep.push_back(r);
    routines_.swap(keep);
}

}  // namespace ws
