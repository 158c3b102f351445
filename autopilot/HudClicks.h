#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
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

    class Buttons;
};

// buttonFor for every frame: the lookup walks every component of the level, so each
// answer is kept while the scenes' object lists stay as they were and the button found
// is still there with its binding. Buttons are made with their objects.
class HudClicks::Buttons {
public:
    ui::Button* find(Engine& engine, std::string_view method);

private:
    struct SceneMark {
        const void* scene = nullptr;
        std::size_t count = 0;
        Ref<Object> last;
    };
    struct Answer {
        std::string method;
        Ref<ui::Button> button;  // null: none was found
        SceneMark marks[2];
    };
    std::vector<Answer> answers_;
};

}  // namespace ws
