/*
 * Passes a component's requests on to the engine that its object belongs to, so object_ must be
 * set before transform, engine, the delayed calls or startRoutine are used. Delayed calls come
 * back by name: the engine's frame takes them from the scheduler and hands them to call, which
 * looks the method up in the component's type.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

// The token is shared, so holders can still read it after the component is gone.
Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool enabled) {
    // An unchanged value must not reach the engine as a change.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (object_) object_->engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::invoke(std::string_view method, float delaySeconds) {
    Engine& e = engine();
    // A negative delay counts as 0.
    double delay = delaySeconds < 0 ? 0 : delaySeconds;
    e.scheduler().schedule(*this, method, e.time().time() + delay, e.time().frameCount());
}

void Component::cancelInvoke(std::string_view method) { engine().scheduler().cancel(*this, method); }

bool Component::isInvoking(std::string_view method) const { return engine().scheduler().pending(*this, method); }

bool Component::call(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = type_ ? type_->method(method) : nullptr;
    std::string who = (type_ ? type_->name() : std::string("component")) + " on '" +
                      (object_ ? object_->path() : std::string("?")) + "'";
    if (!m) {
        Log::error(who + ": no method named '" + std::string(method) + "'");
        return false;
    }
    MethodArg a = arg;
    ArgKind given = argKindOf(arg);
    if (given != m->arg) {
        if (m->arg == ArgKind::Float && given == ArgKind::Int) {
            // An int widens, 3 to 3.0f; a float given to an int method is refused below.
            a = static_cast<float>(std::get<int>(arg));
        } else if (m->arg == ArgKind::None) {
            a = std::monostate{};  // an argument given to a method that takes none is dropped
        } else {
            Log::error(who + ": method '" + std::string(method) + "' takes " + argKindName(m->arg) + ", given " +
                       describeArg(arg));
            return false;
        }
    }
    // An exception in the method is logged there, so the result is still true.
    guardedCall(*this, m->name.c_str(), [&] { m->invoke(*this, a); });
    return true;
}

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

}  // namespace ws
