#pragma once
// For the collider types' registration only: keeps the registry out of Collider.h.
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace ws {

template <class T>
TypeBuilder<T> Collider::addType(TypeRegistry& registry, const char* name) {
    TypeBuilder<T> builder = registry.add<T>(name);
    builder.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_).range(-1e5, 1e5)
        .method("setTrigger", &Collider::setTrigger);
    return builder;
}

}  // namespace ws
