#pragma once
#include "engine/core/Component.h"

namespace ws {

// Keeps its object alive across scene loads; that is all it does.
class DontDestroyOnLoad : public Component {
public:
    void onCreate() override;
};

}  // namespace ws
