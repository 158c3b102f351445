#pragma once
#include <optional>
#include <string_view>

#include "engine/input/InputEvents.h"

namespace ws {

class Engine;
class Object;
namespace ui {
class Button;
}

// The HUD's controls as the player reaches them: buttons found by the operation
// their click calls, pressed through the UI.
class HudClicks {
public:
    // The button of the running scene whose click calls `method`; null when there is none.
    static ui::Button* buttonFor(Engine& engine, std::string_view method);
    // The click event on the element's path, as an input script clicks; none when
    // another object answers to the same path.
    static std::optional<ClickEvent> clickEvent(Engine& engine, const Object& element);
    // A press and release of a pointer of its own where the element is shown; false off screen.
    static bool press(Engine& engine, const Object& element);
};

}  // namespace ws
