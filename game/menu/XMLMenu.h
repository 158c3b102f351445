#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace ws {

// The splash scene's closer: a second after the splash starts, the loader scene replaces it.
class XMLMenu : public Component {
public:
    void onStart() override;
    Routine CloseSplashscreen();
};

}  // namespace ws
