#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"

namespace ws {

class Object;
class Transform;
class Engine;
class TypeInfo;
class Routine;

// What a trigger callback learns about the other side.
struct TriggerContact {
    Object* other = nullptr;         // the other collider's object
    class Component* otherCollider = nullptr;
};

// Base of every behaviour attached to an object. The engine calls the hooks
// in the order of the frame loop; a hook that uses a dead reference ends there
// (logged), and the next call starts afresh.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const TypeInfo* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool created() const { return created_; }

    // Delayed calls by name, on scaled time. A delay of 0 runs at the next update.
    void invoke(std::string_view method, float delaySeconds);
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    // Calls a registered method by name now; unknown names log an error.
    bool call(std::string_view method, const MethodArg& arg = {});

    // Starts a waiting routine owned by this component (ends with it).
    void startRoutine(Routine routine);

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

    // Lifecycle hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The per-frame hooks: a component whose type leaves one out is told so by the first
    // call reaching this default, and is called for it no more (a static object costs
    // nothing per frame).
    virtual void onPhysicsStep() { missingHooks_ |= 1u << kPhysicsHook; }
    virtual void onUpdate() { missingHooks_ |= 1u << kUpdateHook; }
    virtual void onLateUpdate() { missingHooks_ |= 1u << kLateUpdateHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const TriggerContact&) {}
    virtual void onTriggerExit(const TriggerContact&) {}

private:
    static constexpr int kPhysicsHook = 0;
    static constexpr int kUpdateHook = 1;
    static constexpr int kLateUpdateHook = 2;
    static constexpr int kFrameHooks = 3;
    friend class Object;
    friend class Engine;
    friend class ObjectBuilder;
    friend class TypeInfo;
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroying_ = false;
    size_t liveIndex_ = 0;  // slot in the engine's list of created components
    std::uint8_t missingHooks_ = 0;    // bit per frame hook this type does not have
    size_t hookIndex_[kFrameHooks]{};  // slots in the engine's lists per frame hook
};

}  // namespace ws
