#include "game/state/DontDestroyOnLoad.h"

#include "engine/core/Engine.h"

namespace ws {

void DontDestroyOnLoad::onCreate() { engine().dontDestroyOnLoad(object()); }

}  // namespace ws
