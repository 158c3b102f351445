/*
 * Passes changes of a collider on to the physics system, but only while a valid id_ shows that it
 * is in the physics world. Before that the setters just store the value and count the change, and
 * colliderEnabled() reads the stored values later.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"

namespace ws {

PhysicsSystem* Collider::system() const { return &PhysicsSystem::of(engine()); }

void Collider::setTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    ++changes_;
    if (id_.valid()) system()->colliderTriggerChanged(*this);
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    ++changes_;
    if (id_.valid()) system()->colliderMoved(*this);
}

void Collider::shapeChanged() {
    ++changes_;
    if (id_.valid()) {
        system()->colliderShapeChanged(*this);
    } else if (isActiveAndEnabled() && created()) {
        system()->colliderEnabled(*this);  // a mesh or terrain that just got its data
    }
}

void Collider::onEnable() { system()->colliderEnabled(*this); }
void Collider::onDisable() { system()->colliderDisabled(*this); }

}  // namespace ws
