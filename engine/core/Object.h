/*
 * Declares the scene object that ties a transform, a list of owned components and an active state
 * together. The component searches are templates built on getComponent(), and they walk up or down
 * the hierarchy through the transform. The engine, the scene, the transform and the builder are
 * friends because they change state that has no public setter.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ws {

class Engine;
class Scene;

// A scene object: name, tag, physics layer, active flag, transform, components.
// Objects are owned by their scene and destroyed at the end of a frame.
class Object {
public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }
    Scene* scene() const { return scene_; }
    // Path of names from the scene root, for messages ("Canvas/Controls/Boostbtn").
    std::string path() const;

    // Constructs a T in place and passes it to the overload below, which does the attaching.
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    Component* addComponent(std::unique_ptr<Component> component);

    // Returns the first match in the order of adding, or nullptr. The test is a dynamic_cast, so
    // asking for a base class also finds derived components.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Searches this object first, then each child's subtree in turn, depth first. Without
    // includeInactive an inactive object ends the search of its whole subtree, since nothing below
    // it can be active.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    // Starts at this object itself, then climbs to the root; active flags play no part.
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Object* parentObject() const;
    Object* findChild(std::string_view path) const;

    bool destroying() const { return destroying_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class ObjectBuilder;
    void parentChanged();
    void refreshActiveInHierarchy();

    Engine& engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the parent's own cached value, so a parent must be
    // refreshed before its children.
    bool activeInHierarchy_ = true;
    bool live_ = false;  // lifecycle started (false while a loader is still building it)
    bool destroying_ = false;
    // Declared before components_, so it is destroyed after them and still exists while the
    // component destructors run.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

template <class T, class... Args>
T* Object::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves c empty.
    T* raw = c.get();
    addComponent(std::move(c));
    return raw;
}

template <class T>
T* Object::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children()) {
        if (T* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->object().getComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace ws
