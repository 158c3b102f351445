#include "app/InputFeed.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace ws {

void InputFeed::beginFrame(Engine& engine) { input_.beginFrame(engine.time().unscaledDeltaTime()); }

}  // namespace ws
