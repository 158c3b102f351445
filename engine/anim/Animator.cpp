/*
 * Loads an animation controller by file name, steps it each frame and turns its events into method
 * calls on the object's components. Loading is lazy: the parameter, state and pose accessors go
 * through controller(), which loads on first use or once controllerFile differs from the file last
 * tried. Checking a file and running it use the same library, kept in the engine's services. A
 * failed load is logged and leaves no controller; the accessors then give neutral values.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimControllerLibrary.h"
#include "engine/anim/AnimControllerLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace ws {
namespace {

// pose() returns a reference, so its fallback must be an object that outlives the call.
const Pose& emptyPose() {
    static const Pose pose;
    return pose;
}

// std::to_string writes six decimals, so 1.2 arrives as "1.200000" and is cut to "1.2"; 2 is cut
// to "2." first and then loses the point.
std::string formatTime(float t) {
    std::string s = std::to_string(t);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

bool Animator::setController(const std::string& file) {
    controllerFile = file;
    bool ok = load();
    if (ok && created()) reportMissingMethods();
    return ok;
}

namespace {
// The first request creates the library and leaves it in the services, so later calls from any
// Animator find the same one.
AnimControllerLibrary& libraryOf(Engine& engine) {
    Services& services = engine.services();
    if (auto* library = services.get<AnimControllerLibrary>()) return *library;
    return *services.add(std::make_shared<AnimControllerLibrary>(engine.contentDir() / "anim", engine.files()));
}
}  // namespace

std::string Animator::controllerProblem() const {
    if (controllerFile.empty()) return "no controller file set";
    try {
        // The result is dropped, as only a throw matters here. Exceptions other than AnimLoadError
        // pass through to the caller.
        libraryOf(engine()).get(controllerFile);
    } catch (const AnimLoadError& e) {
        return e.what();
    }
    return {};
}

bool Animator::load() {
    // Marked before the outcome is known, so controller() does not retry and log a broken file
    // every frame. Another try needs a changed controllerFile or a call to setController().
    attempted_ = true;
    loadedFile_ = controllerFile;
    // Dropped first, so a failed load leaves nothing running instead of the previous file's
    // controller.
    controller_.reset();
    const std::string who = "Animator on '" + object().path() + "'";
    if (controllerFile.empty()) {
        Log::error(who + ": no controller file set");
        return false;
    }
    try {
        controller_.emplace(libraryOf(engine()).get(controllerFile));
    } catch (const AnimLoadError& e) {
        Log::error(who + ": " + e.what());
        return false;
    }
    // onEnable and onDisable reach only a controller that already exists, so a new one has to take
    // over the component's present state here.
    controller_->setEnabled(enabled());
    return true;
}

AnimController* Animator::controller() {
    if (!attempted_ || controllerFile != loadedFile_) load();
    // Points into the optional, so the next load() invalidates it. Fetch it again after anything
    // that may switch controllers.
    return controller_ ? &*controller_ : nullptr;
}

void Animator::reportMissingMethods() const {
    if (!controller_) return;
    const AnimControllerDef& def = controller_->definition();
    std::vector<Component*> components = object().getComponents<Component>();
    for (const auto& state : def.states) {
        for (const auto& event : state.clip.events) {
            std::string problem;
            bool found = false;
            for (Component* c : components) {
                const MethodInfo* m = c->type() ? c->type()->method(event.method) : nullptr;
                if (!m) continue;
                // Events pass no argument, so only a method that takes none counts, and one such
                // component is enough. Otherwise the last mismatch found supplies the message.
                if (m->arg == ArgKind::None) {
                    found = true;
                    break;
                }
                problem = std::string(", which takes ") + argKindName(m->arg) + " argument";
            }
            if (found) continue;
            // Still empty means that no component has a method of this name at all.
            if (problem.empty()) problem = ", which no component of '" + object().path() + "' has";
            Log::error("anim controller " + def.fileName + ": event at " + formatTime(event.time) +
                       " s in state \"" + state.name + "\" calls \"" + event.method + "\"" + problem);
        }
    }
}

void Animator::fire(const FiredAnimEvent& event) {
    const std::string method(event.method);  // the call may replace the controller
    for (Component* c : object().getComponents<Component>()) {
        const MethodInfo* m = c->type() ? c->type()->method(method) : nullptr;
        // The same test as in reportMissingMethods(), so an event logged there calls nothing here.
        if (m && m->arg == ArgKind::None) c->call(method);
    }
}

// Called for its side effect: the file is loaded, or its failure logged, at creation.
void Animator::onCreate() { controller(); }

void Animator::onStart() { reportMissingMethods(); }

void Animator::onEnable() {
    if (controller_) controller_->setEnabled(true);
}

void Animator::onDisable() {
    if (controller_) controller_->setEnabled(false);
}

void Animator::onUpdate() {
    AnimController* c = controller();
    if (!c) return;
    for (const FiredAnimEvent& e : c->advance(engine().time().deltaTime())) {
        if (!isActiveAndEnabled()) break;  // an event's method switched us off
        fire(e);
    }
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto* c = controller()) c->setBool(name, value);
}

bool Animator::getBool(std::string_view name) {
    auto* c = controller();
    return c && c->getBool(name);
}

void Animator::setTrigger(std::string_view name) {
    if (auto* c = controller()) c->setTrigger(name);
}

void Animator::resetTrigger(std::string_view name) {
    if (auto* c = controller()) c->resetTrigger(name);
}

std::string Animator::stateName() {
    auto* c = controller();
    return c ? c->stateName() : std::string();
}

float Animator::normalizedTime() {
    auto* c = controller();
    return c ? c->normalizedTime() : 0.0f;
}

const Pose& Animator::pose() {
    auto* c = controller();
    return c ? c->pose() : emptyPose();
}

void Animator::registerType(TypeRegistry& registry) {
    // The content name "controller" fills the member controllerFile, and the check under that name
    // ties controllerProblem() to the field.
    registry.add<Animator>("Animator")
        .field("controller", &Animator::controllerFile)
        .check("controller", [](const Animator& a) { return a.controllerProblem(); });
}

}  // namespace ws
