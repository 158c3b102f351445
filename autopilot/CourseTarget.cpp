#include "autopilot/CourseTarget.h"

#include <algorithm>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace ws {
namespace {

// Sizes from the volume's trigger collider in world units, its centre offset included.
CourseTarget describe(Object& o, CourseTarget::Kind kind) {
    CourseTarget t;
    t.kind = kind;
    t.object = &o;
    t.centre = o.transform().position();
    // Walked in place: a list of the colliders each frame for every target costs more than the rest.
    for (const auto& component : o.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || !c->isTrigger() || !c->enabled()) continue;
        auto shape = c->worldShape();
        if (!shape) continue;
        t.centre = o.transform().position() + o.transform().rotation() * (c->center() * o.transform().lossyScale());
        if (const auto* box = std::get_if<BoxShape>(&*shape)) {
            t.halfHeight = box->halfExtents.y;
            t.halfWidth = std::max(box->halfExtents.x, box->halfExtents.z);
        } else if (const auto* sphere = std::get_if<SphereShape>(&*shape)) {
            t.halfHeight = t.halfWidth = sphere->radius;
        } else if (const auto* capsule = std::get_if<CapsuleShape>(&*shape)) {
            t.halfHeight = capsule->height / 2;
            t.halfWidth = capsule->radius;
        }
        break;
    }
    return t;
}

}  // namespace

std::vector<CourseTarget> CourseTarget::collect(Engine& engine, bool withStuntMarkers) {
    std::vector<CourseTarget> out;
    for (Object* o : engine.findObjectsWithTag("Checkpoint")) out.push_back(describe(*o, Kind::Ring));
    if (withStuntMarkers) {
        for (Object* o : engine.findObjectsWithTag("Stunts")) out.push_back(describe(*o, Kind::Stunt));
    }
    for (Object* o : engine.findObjectsWithTag("Finishpoint")) out.push_back(describe(*o, Kind::Finish));
    return out;
}

std::vector<CourseTarget::Finder::SceneMark> CourseTarget::Finder::marks(Engine& engine) const {
    std::vector<SceneMark> out;
    for (const Scene* s : {&engine.activeScene(), &engine.persistentScene()}) {
        const auto& objects = s->objects();
        out.push_back({s, objects.size(), objects.empty() ? Ref<Object>() : Ref<Object>(objects.back().get())});
    }
    return out;
}

std::vector<CourseTarget> CourseTarget::Finder::collect(Engine& engine, bool withStuntMarkers) {
    std::vector<SceneMark> now = marks(engine);
    if (now != marks_) {
        marks_ = std::move(now);
        const char* tags[3] = {"Checkpoint", "Stunts", "Finishpoint"};
        for (int k = 0; k < 3; ++k) {
            tagged_[k].clear();
            for (const Scene* s : {&engine.activeScene(), &engine.persistentScene()}) {
                for (const auto& o : s->objects()) {
                    if (o->compareTag(tags[k])) tagged_[k].emplace_back(o.get());
                }
            }
        }
    }
    std::vector<CourseTarget> out;
    const Kind kinds[3] = {Kind::Ring, Kind::Stunt, Kind::Finish};
    for (int k = 0; k < 3; ++k) {
        if (kinds[k] == Kind::Stunt && !withStuntMarkers) continue;
        for (const Ref<Object>& r : tagged_[k]) {
            Object* o = r.get();
            if (o && !o->destroying() && o->activeInHierarchy()) out.push_back(describe(*o, kinds[k]));
        }
    }
    return out;
}

const char* CourseTarget::kindName(Kind kind) {
    switch (kind) {
        case Kind::Ring: return "ring";
        case Kind::Stunt: return "stunt marker";
        case Kind::Finish: return "finish";
    }
    return "target";
}

}  // namespace ws
