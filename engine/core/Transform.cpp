/*
 * Stores only local poses in a tree and derives world values on demand. A change marks the whole
 * subtree dirty, and a world matrix is rebuilt when next asked for, after its parent's. World
 * setters convert into the parent's space first, so the local values remain the single source.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace ws {

unsigned long long Transform::nextVersion_ = 1;

void Transform::markDirty() {
    // The counter is shared by all transforms, so a version number is not reused. The walk does
    // not stop at children already dirty, since their versions must rise on every change too.
    version_ = nextVersion_++;
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

unsigned long long Transform::version() const { return version_; }

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = math::trs(localPosition_, localRotation_, localScale_);
        // A clean transform has clean ancestors, because marking reaches every descendant; testing
        // its own flag is therefore enough.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Built from the rotations alone, since the matrix also carries scale.
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return glm::normalize(q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // A product per axis that ignores rotation: under a parent scaled (2, 1, 1), an unscaled child
    // reports x = 2 even when turned 90 degrees about z.
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const Vec3& p) {
    if (parent_) {
        // With an unrotated, unscaled parent at (10, 0, 0), a target of (12, 0, 0) is stored as
        // (2, 0, 0).
        localPosition_ = Vec3(parent_->worldToLocal() * Vec4(p, 1.0f));
    } else {
        localPosition_ = p;
    }
    markDirty();
}

void Transform::setRotation(const Quat& q) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    markDirty();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setRotation(q);
    setPosition(p);
}

void Transform::rotateLocal(const Vec3& axis, float degrees) {
    // Multiplying on the right turns about the object's own axis; rotateWorld multiplies on the
    // left.
    setLocalRotation(localRotation_ * math::angleAxis(degrees, axis));
}

void Transform::rotateWorld(const Vec3& axis, float degrees) {
    setRotation(math::angleAxis(degrees, axis) * rotation());
}

void Transform::lookAt(const Vec3& worldPoint) {
    Vec3 d = worldPoint - position();
    // A point closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(d, d) > 1e-12f) setRotation(math::lookRotation(d));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read before relinking, as these walk the parent chain and would otherwise use the new
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent scale of 3 becomes a local 2; a zero parent axis keeps
        // the world value and avoids dividing by zero.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
        setRotation(wr);
        setPosition(wp);
    } else {
        markDirty();
    }
    owner_.parentChanged();
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with a matching name wins and there is no backtracking: if it lacks the
        // rest of the path, the result is null even when a later namesake has it. An empty path
        // gives this transform itself.
        for (Transform* c : cur->children_) {
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &other) return true;
    }
    return false;
}

}  // namespace ws
