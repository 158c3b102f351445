/*
 * Finds UI buttons by the method their click is bound to, and clicks elements either as an event
 * on their path or as a pointer press at their centre. The plain lookup searches afresh on each
 * call; the caching one remembers an answer per method and searches again when a scene's object
 * list looks different.
 */
#include "autopilot/HudClicks.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace ws {
namespace {

// A pointer of its own, so a press never mixes with the mouse's or a finger's.
constexpr int kPointerId = 4242;

bool calls(const ui::Button& b, std::string_view method) {
    for (const MethodBinding& binding : b.onClick) {
        if (binding.method == method) return true;
    }
    return false;
}

}  // namespace

ui::Button* HudClicks::buttonFor(Engine& engine, std::string_view method) {
    for (ui::Button* b : engine.findComponents<ui::Button>()) {
        if (calls(*b, method)) return b;
    }
    return nullptr;
}

ui::Button* HudClicks::Buttons::find(Engine& engine, std::string_view method) {
    const Scene* scenes[2] = {&engine.activeScene(), &engine.persistentScene()};
    // The last object is compared as well as the count, so one object leaving while a new one
    // joins at the end is still noticed.
    auto same = [&](const SceneMark& m, const Scene* s) {
        const auto& objects = s->objects();
        return m.scene == s && m.count == objects.size() &&
               m.last.get() == (objects.empty() ? nullptr : objects.back().get());
    };
    Answer* answer = nullptr;
    for (Answer& a : answers_) {
        if (a.method == method) answer = &a;
    }
    if (answer && same(answer->marks[0], scenes[0]) && same(answer->marks[1], scenes[1])) {
        // A raw null is a remembered "none found" and is returned without a search. A button that
        // was found but fails the tests below leads to a new one.
        if (!answer->button.rawPointer()) return nullptr;
        ui::Button* b = answer->button.get();
        if (b && !b->object().destroying() && calls(*b, method)) return b;
    }
    if (!answer) answer = &answers_.emplace_back(Answer{std::string(method), {}, {}});
    answer->button = buttonFor(engine, method);
    for (int i = 0; i < 2; ++i) {
        const auto& objects = scenes[i]->objects();
        answer->marks[i] = {scenes[i], objects.size(), objects.empty() ? Ref<Object>() : Ref<Object>(objects.back().get())};
    }
    return answer->button.get();
}

std::optional<ClickEvent> HudClicks::clickEvent(Engine& engine, const Object& element) {
    std::string path = element.path();
    // The event carries only the path, so with a shared path the click could land on the other
    // object.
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
    // True means the press was sent, not that the element reacted to it.
    return true;
}

}  // namespace ws
