#pragma once
#include "engine/core/Component.h"

namespace ws {

// The menu scene's camera; its flight comes with the menu issue.
class Menucamfollow : public Component {
public:
    inline static Ref<Menucamfollow> Obj;
    void onCreate() override { Obj = this; }
};

}  // namespace ws
