#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ws {

// Entry point for a plain level list: shows the loading overlay and loads the level.
class Dummymenu : public Component {
public:
    Ref<Object> Loadingset;

    void onStart() override;
    void Selectedlevel(int level);
};

}  // namespace ws
