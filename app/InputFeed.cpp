/*
 * Runs at the start of a frame to update the input state and pass pointer and touch changes on to
 * the UI. The input has to be advanced first, since the positions and phases read afterwards
 * belong to the new frame.
 */
#include "app/InputFeed.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace ws {

void InputFeed::beginFrame(Engine& engine) {
    input_.beginFrame(engine.time().unscaledDeltaTime());
    ui::UiSystem* ui = engine.services().get<ui::UiSystem>();
    if (!ui) return;
    // The mouse (or a script's pointer) is pointer 0; fingers keep their own ids.
    const Vec2 p = input_.pointerPosition();
    if (input_.pointerDown(PointerButton::Primary)) {
        // A press carries its own position, so no move is sent with it. A press and release within
        // one frame send both, down first.
        ui->pointerDown(0, p);
    } else if (input_.pointerHeld(PointerButton::Primary) && p != lastPointer_) {
        ui->pointerMove(0, p);
    }
    if (input_.pointerUp(PointerButton::Primary)) ui->pointerUp(0, p);
    lastPointer_ = p;
    for (const Touch& t : input_.touches()) {
        // Touch ids are shifted by one because the mouse holds 0: touch 0 becomes pointer 1.
        const int id = 1 + t.id;
        switch (t.phase) {
            case TouchPhase::Began: ui->pointerDown(id, t.position); break;
            case TouchPhase::Moved: ui->pointerMove(id, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: ui->pointerUp(id, t.position); break;
            case TouchPhase::Stationary: break;
        }
    }
}

void InputFeed::physicsStep(Engine&, float) { input_.endStep(); }

}  // namespace ws
