#pragma once
#include "engine/core/Component.h"

namespace ws {

// The loader: prepares the progress store, keeps the screen awake and opens the
// menu a second after it is created.
class Premenu : public Component {
public:
    void onCreate() override;
    void Loadlevlnow();
};

}  // namespace ws
