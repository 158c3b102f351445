#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace ws {

// The page component on a page object. A page object without one reads as a
// missing reference, which ends the running operation like any other content error.
template <class T>
Ref<T> pageComponent(const Ref<Object>& page) {
    return Ref<T>(page->getComponent<T>());
}

}  // namespace ws
