/*
 * Lists the course's rings, stunt markers and finishes as volumes, with a centre and half sizes
 * read from a trigger collider. The static collect looks the tags up and measures every object
 * again on each call. The Finder lists the kinds in the same order but keeps three layers between
 * calls: the tagged objects, their colliders and the measured volumes. A layer is rebuilt when the
 * marks stored for it no longer match.
 */
#include "autopilot/CourseTarget.h"

#include <algorithm>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace ws {
namespace {

std::vector<Collider*> collidersOf(const Object& o) {
    std::vector<Collider*> out;
    for (const auto& component : o.components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get())) out.push_back(c);
    }
    return out;
}

// Sizes from the volume's trigger collider in world units, its centre offset included.
template <class Colliders>
CourseTarget describe(Object& o, CourseTarget::Kind kind, const Colliders& colliders) {
    CourseTarget t;
    t.kind = kind;
    t.object = &o;
    t.centre = o.transform().position();
    // The first enabled trigger that yields a shape decides the volume. Without one, the object's
    // own position stays the centre and the sizes keep their defaults.
    for (const auto& entry : colliders) {
        Collider* c = &*entry;
        if (!c->isTrigger() || !c->enabled()) continue;
        auto shape = c->worldShape();
        if (!shape) continue;
        // The offset is local, so it is scaled before it is rotated: (0, 1, 0) at scale 2,
        // unrotated, puts the centre 2 units above the object's position.
        t.centre = o.transform().position() + o.transform().rotation() * (c->center() * o.transform().lossyScale());
        if (const auto* box = std::get_if<BoxShape>(&*shape)) {
            t.halfHeight = box->halfExtents.y;
            // The wider horizontal side counts: half extents (4, 3, 1) give halfHeight 3 and
            // halfWidth 4.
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
    for (Object* o : engine.findObjectsWithTag("Checkpoint")) out.push_back(describe(*o, Kind::Ring, collidersOf(*o)));
    if (withStuntMarkers) {
        for (Object* o : engine.findObjectsWithTag("Stunts")) out.push_back(describe(*o, Kind::Stunt, collidersOf(*o)));
    }
    for (Object* o : engine.findObjectsWithTag("Finishpoint")) out.push_back(describe(*o, Kind::Finish, collidersOf(*o)));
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

// Returns true when the volume was measured anew, which tells collect to overwrite its entry.
bool CourseTarget::Finder::refresh(Tagged& t, Object& o, Kind kind) {
    // Its colliders are listed again when its components change.
    bool fresh = t.listed && t.components == o.components().size();
    // Swapping one collider for another leaves the component count unchanged, but the dead
    // reference still forces a new listing.
    for (const Ref<Collider>& c : t.colliders) fresh = fresh && c.get() != nullptr;
    if (!fresh) {
        t.colliders.clear();
        for (Collider* c : collidersOf(o)) t.colliders.emplace_back(c);
        t.components = o.components().size();
        t.listed = true;
        t.known = false;
    }
    // A volume depends only on the transform (and its parents) and the colliders' own fields.
    bool same = t.known && t.transformVersion == o.transform().version() &&
                t.colliderStates.size() == t.colliders.size();
    for (std::size_t i = 0; same && i < t.colliders.size(); ++i) {
        const Collider& c = *t.colliders[i];
        same = t.colliderStates[i] == std::pair(c.changes(), c.enabled());
    }
    if (same) return false;
    t.described = describe(o, kind, t.colliders);
    t.transformVersion = o.transform().version();
    t.colliderStates.clear();
    for (const Ref<Collider>& c : t.colliders) t.colliderStates.emplace_back(c->changes(), c->enabled());
    t.known = true;
    return true;
}

// Returns a reference to the finder's own list, so the next call changes what a caller still
// holds.
const std::vector<CourseTarget>& CourseTarget::Finder::collect(Engine& engine, bool withStuntMarkers) {
    // Compared in place: a new list only when the scenes' object lists changed.
    bool moved = marks_.size() != 2;
    const Scene* scenes[2] = {&engine.activeScene(), &engine.persistentScene()};
    for (std::size_t i = 0; !moved && i < 2; ++i) {
        const auto& objects = scenes[i]->objects();
        const SceneMark& m = marks_[i];
        moved = m.scene != scenes[i] || m.count != objects.size() ||
                m.last.get() != (objects.empty() ? nullptr : objects.back().get());
    }
    if (moved) {
        marks_ = marks(engine);
        const char* tags[3] = {"Checkpoint", "Stunts", "Finishpoint"};
        for (int k = 0; k < 3; ++k) {
            tagged_[k].clear();
            for (const Scene* s : {&engine.activeScene(), &engine.persistentScene()}) {
                for (const auto& o : s->objects()) {
                    // The false is the listed flag, so the first refresh looks up the colliders.
                    // Inactive objects are kept too: the walk below tests activity on each call,
                    // so switching one on needs no new scan.
                    if (o->compareTag(tags[k])) tagged_[k].push_back({Ref<Object>(o.get()), {}, 0, false});
                }
            }
        }
    }
    // The list of the last call is kept where it still holds, entry by entry.
    std::size_t n = 0;
    const Kind kinds[3] = {Kind::Ring, Kind::Stunt, Kind::Finish};
    for (int k = 0; k < 3; ++k) {
        // Markers stay in tagged_ while left out, so asking for them later needs no scan either.
        if (kinds[k] == Kind::Stunt && !withStuntMarkers) continue;
        for (Tagged& t : tagged_[k]) {
            Object* o = t.object.get();
            if (!o || o->destroying() || !o->activeInHierarchy()) continue;
            const bool changed = refresh(t, *o, kinds[k]);
            // Entries close up when one drops out: with A, B and F listed and A now inactive, B
            // goes to slot 0 and F to slot 1, n ends at 2 and the erase below removes the old
            // third entry.
            if (n == out_.size()) {
                out_.push_back(t.described);
            } else if (changed || out_[n].kind != kinds[k] || out_[n].object.rawPointer() != o) {
                out_[n] = t.described;
            }
            ++n;
        }
    }
    out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(n), out_.end());
    return out_;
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
