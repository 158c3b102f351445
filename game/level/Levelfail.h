#pragma once
#include "engine/core/Component.h"

namespace ws {

// Marks the level-fail screen; its retry and home buttons call the HUD's
// Resetlevl and Gotohome directly.
class Levelfail : public Component {};

}  // namespace ws
