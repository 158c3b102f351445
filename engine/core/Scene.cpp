#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace ws {

Scene::~Scene() {
    // Children hold raw parent pointers: free deepest first so no transform outlives its parent.
    while (!objects_.empty()) objects_.pop_back();
}

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> r;
    for (const auto& o : objects_) {
        if (!o->transform().parent() && !o->destroying()) r.push_back(o.get());
    }
    return r;
}

Object* Scene::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform().parent() || o->destroying() || o->name() != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

Object* Scene::adopt(std::unique_ptr<Object> o) {
    o->scene_ = this;
    objects_.push_back(std::move(o));
    return objects_.back().get();
}

std::unique_ptr<Object> Scene::release(Object* o) {
    // From the back: what goes first is what came last (a failed load, a destroyed subtree).
    auto rit = std::find_if(objects_.rbegin(), objects_.rend(), [&](const auto& p) { return p.get() == o; });
    if (rit == objects_.rend()) return nullptr;
    auto it = std::next(rit).base();
    std::unique_ptr<Object> out = std::move(*it);
    objects_.erase(it);
    out->scene_ = nullptr;
    return out;
}

}  // namespace ws
