#pragma once
#include "engine/core/Component.h"

namespace ws {

// Tutorial guidance of levels 1 and 2; its steps come with the level rules.
class Helpscript : public Component {
public:
    inline static Ref<Helpscript> obj;
    void onCreate() override { obj = this; }
};

}  // namespace ws
