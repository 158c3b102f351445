#pragma once
#include <string>

#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"

namespace ws {

class Object;

// A method bound by name in content, as a button's click or a tween's completion:
// {"target": "Canvas/Levelpage", "component": "Levelselection", "method": "Selectnow", "arg": 3}.
// "component" is optional: then every component of the target that has the method is called.
struct MethodBinding {
    Ref<Object> target;
    std::string component;
    std::string method;
    MethodArg arg;

    // Calls the method; logs an error and returns false if the target or method is missing.
    bool invoke() const;
};

}  // namespace ws
