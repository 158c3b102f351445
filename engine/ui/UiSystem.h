#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

namespace ws {
class Engine;
class Object;
}  // namespace ws

namespace ws::ui {

class Canvas;

// The UI's engine system and service: knows the screen size, the live
// canvases, routes pointer input to UI elements and produces the draw list.
//
// Set-up: engine.services().add(ui), then engine.addSystem(ui.get()). Canvases
// register themselves when enabled; those enabled before the system existed
// are picked up when it is made.
//
// Pointer input is queued by whoever reads the device (press, move, release
// per pointer id, positions in screen pixels with the origin at the
// bottom-left) and delivered in call order after the frame's updates, when
// every new component has started. A press goes to the topmost element under
// it (layers by sortOrder, then hierarchy order within a layer, later siblings
// on top) that catches pointers: an active raycast-target image or text, or an
// element with an enabled handler; from there it bubbles up to the first
// object with an enabled PointerHandler. A hit without a handler above it is
// swallowed, so images block what lies beneath.
class UiSystem : public EngineSystem {
public:
    static constexpr int kScriptPointerId = -1000;

    explicit UiSystem(Engine& engine);

    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels);

    void pointerDown(int id, Vec2 position);
    void pointerMove(int id, Vec2 position);
    void pointerUp(int id, Vec2 position);
    // The pointer is gone (a finger lifted, the mouse left the window): hovering ends.
    void pointerLeave(int id);
    // Delivers the queued pointer input now (the system does it after each frame's updates).
    void deliverPending();
    bool pointerHeld(int id) const;

    // A full click on the element at an object path, for input scripts and tests:
    // press, release and click at its centre, delivered now, to the handler a
    // press there would reach, whatever covers it. False when no object is at the path.
    bool click(std::string_view path);

    // The topmost element under a screen point that catches pointers; null if none.
    Object* hitTest(Vec2 position) const;
    // The object whose handlers a press at `position` would reach; null if none.
    Object* pressTarget(Vec2 position) const;

    // Enabled canvases on active objects, in draw order.
    std::vector<Canvas*> canvases() const;
    // Every active UI object of every layer, in draw order.
    std::vector<UiNode> layout() const;
    UiDrawList drawList() const;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    void afterUpdate(Engine&) override { deliverPending(); }
    void endFrame(Engine&) override;

private:
    enum class Kind { Down, Move, Up, Leave };
    struct Pending {
        Kind kind;
        int id;
        Vec2 position;
    };
    struct Pointer {
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        bool down = false;
        Ref<Object> pressed;
        Ref<Object> hovered;
    };
    using Hook = void (PointerHandler::*)(const PointerEventData&);

    void deliver(const Pending& p);
    void press(int id, Pointer& ptr, Vec2 position);
    void release(int id, Pointer& ptr, Vec2 position);
    void hover(int id, Pointer& ptr, Object* target);
    PointerEventData eventFor(int id, const Pointer& ptr, Vec2 position, Vec2 delta) const;
    Object* handlerAtOrAbove(Object* o) const;
    static bool hasEnabledHandler(const Object& o);
    static void send(Object* target, Hook hook, const char* hookName, const PointerEventData& e);

    Engine& engine_;
    Vec2 screen_;
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
    std::vector<Pending> pending_;
};

}  // namespace ws::ui
