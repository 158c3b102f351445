#include "autopilot/HudClicks.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace ws {
namespace {

// A pointer of its own, so a press never mixes with the mouse's or a finger's.
constexpr int kPointerId = 4242;

}  // namespace

ui::Button* HudClicks::buttonFor(Engine& engine, std::string_view method) {
    for (ui::Button* b : engine.findComponents<ui::Button>()) {
        for (const MethodBinding& binding : b->onClick) {
            if (binding.method == method) return b;
        }
    }
    return nullptr;
}

std::optional<ClickEvent> HudClicks::clickEvent(Engine& engine, const Object& element) {
    std::string path = element.path();
    if (engine.findObject(path) != &element) return std::nullopt;
    return ClickEvent{std::move(path), "autopilot"};
}

bool HudClicks::press(Engine& engine, const Object& element) {
    ui::UiSystem* ui = engine.services().get<ui::UiSystem>();
    auto frame = ui::UiLayout::frameOf(element);
    if (!ui || !frame) return false;
    const Vec2 at = frame->screenRect().center();
    ui->pointerDown(kPointerId, at);
    ui->pointerUp(kPointerId, at);
    return true;
}

}  // namespace ws
