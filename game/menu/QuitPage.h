#pragma once
#include "engine/core/Component.h"

namespace ws {

// The quit dialog, kept across scene loads; its behaviour comes with the menu issue.
class QuitPage : public Component {
public:
    inline static Ref<QuitPage> obj;
    void onCreate() override { obj = this; }
};

}  // namespace ws
