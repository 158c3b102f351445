/*
 * Keeps an object's active state in step with its parents' and hands new components to the engine.
 * A change of the object's own flag or of its parent ends in refreshActiveInHierarchy(), which
 * updates the cached state from the top down and tells the engine only about objects that are live
 * and not being destroyed.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    // Clears the tokens before the members are destroyed, so whoever shares one already sees the
    // object and its components as gone while the component destructors run.
    life_->alive = false;
    for (auto& c : components_) c->life_->alive = false;
}

void Object::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void Object::refreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->object().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (live_ && !destroying_) engine_.activationChanged(*this);
    }
    // Children may have been added or removed by the hooks above: walk a copy.
    auto children = transform_.children();
    for (Transform* c : children) c->object().refreshActiveInHierarchy();
}

void Object::parentChanged() { refreshActiveInHierarchy(); }

std::string Object::path() const {
    std::string p = name_;
    for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
    return p;
}

Component* Object::addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    if (!raw->type_) raw->type_ = TypeRegistry::instance().find(typeid(*raw));
    // Ownership moves before the engine is told, so componentAdded() finds the component already
    // listed, with its object set.
    components_.push_back(std::move(component));
    engine_.componentAdded(*raw);
    return raw;
}

Object* Object::parentObject() const {
    Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

Object* Object::findChild(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->object() : nullptr;
}

}  // namespace ws
