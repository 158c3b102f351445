#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace ws {

class Object;

// Position, rotation and scale of an object relative to its parent, with the
// world values derived through the parent chain (cached until something moves).
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::fromEuler(degrees)); }
    void setLocalScale(const Vec3& s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::toEuler(rotation()); }
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(math::fromEuler(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    // Turns about the object's own axis (self) or a world axis by `degrees`.
    void rotateLocal(const Vec3& axis, float degrees);
    void rotateWorld(const Vec3& axis, float degrees);
    void lookAt(const Vec3& worldPoint);

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
    Vec3 inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }

    Transform* parent() const { return parent_; }
    // Keeps the world pose when keepWorld is true; nullptr detaches to the scene root.
    void setParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a path of names separated by '/' ("Canvas/Controls/Boostbtn").
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    bool isChildOf(const Transform& other) const;

    // Bumped on every change of this transform or an ancestor: cheap change detection.
    unsigned long long version() const;

private:
    friend class Object;
    void markDirty();

    Object& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable Mat4 world_{1.0f};
    mutable bool dirty_ = true;
    unsigned long long version_ = 0;
    static unsigned long long nextVersion_;
};

}  // namespace ws
