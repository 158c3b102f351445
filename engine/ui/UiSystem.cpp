/*
 * Turns queued pointer input into calls on the handlers of UI objects. Each queued entry updates
 * the state kept for its pointer id, the target is found by testing the laid-out rectangles from
 * the top down and climbing to an object with an enabled handler, and send makes the calls. Layout
 * is recomputed for each hit test, so a change made by one handler counts for the next lookup.
 * Canvases are held in a list of references that is filtered on use and pruned at the end of the
 * frame.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace ws::ui {

UiSystem::UiSystem(Engine& engine) : engine_(engine), screen_(Canvas::defaultScreenSize()) {
    // Canvases enabled before the system existed could not register themselves.
    for (Canvas* c : engine.findComponents<Canvas>()) {
        if (c->isActiveAndEnabled()) addCanvas(*c);
    }
}

// Each axis is kept at one pixel or more, so a size of 0 by 0 is stored as 1 by 1.
void UiSystem::setScreenSize(Vec2 pixels) { screen_ = glm::max(pixels, Vec2(1.0f)); }

void UiSystem::pointerDown(int id, Vec2 position) { pending_.push_back({Kind::Down, id, position}); }
void UiSystem::pointerMove(int id, Vec2 position) { pending_.push_back({Kind::Move, id, position}); }
void UiSystem::pointerUp(int id, Vec2 position) { pending_.push_back({Kind::Up, id, position}); }
void UiSystem::pointerLeave(int id) { pending_.push_back({Kind::Leave, id, Vec2(0.0f)}); }

// Reflects delivered input: a press still waiting in the queue does not count yet, and an unknown
// id reads as not held.
bool UiSystem::pointerHeld(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.down;
}

void UiSystem::deliverPending() {
    // Handlers may queue more input; that waits for the next delivery.
    std::vector<Pending> batch;
    batch.swap(pending_);
    for (const Pending& p : batch) deliver(p);
}

void UiSystem::deliver(const Pending& p) {
    // A std::map keeps this reference valid when other pointer ids are added.
    auto [it, fresh] = pointers_.try_emplace(p.id);
    Pointer& ptr = it->second;
    if (fresh) ptr.position = p.position;  // a new pointer has not moved yet
    switch (p.kind) {
        case Kind::Down:
            // The earlier press ends at its last known position, so its target is sent onPointerUp
            // before the new press begins.
            if (ptr.down) release(p.id, ptr, ptr.position);  // a second press without a release
            press(p.id, ptr, p.position);
            break;
        case Kind::Move: {
            Vec2 delta = p.position - ptr.position;
            ptr.position = p.position;
            // Hover changes go out before the drag, and the drag goes to the object that was
            // pressed, even when the pointer has moved off it.
            hover(p.id, ptr, pressTarget(p.position));
            if (ptr.down && delta != Vec2(0.0f))
                send(ptr.pressed.get(), &PointerHandler::onDrag, "onDrag", eventFor(p.id, ptr, p.position, delta));
            break;
        }
        case Kind::Up:
            if (ptr.down) {
                release(p.id, ptr, p.position);
            } else {
                ptr.position = p.position;
            }
            break;
        case Kind::Leave:
            hover(p.id, ptr, nullptr);
            // A pointer that is still down keeps its entry so that a later Up can finish the
            // press. After the erase, ptr must not be used.
            if (!ptr.down) pointers_.erase(p.id);
            break;
    }
}

// Hover is updated first, so a new target gets onPointerEnter before onPointerDown. The press
// state is stored before the last send, so pointerHeld is already true inside onPointerDown.
void UiSystem::press(int id, Pointer& ptr, Vec2 position) {
    Vec2 delta = position - ptr.position;
    Object* target = pressTarget(position);
    ptr.position = position;
    hover(id, ptr, target);
    ptr.down = true;
    ptr.pressPosition = position;
    ptr.pressed = Ref<Object>(target);
    send(target, &PointerHandler::onPointerDown, "onPointerDown", eventFor(id, ptr, position, delta));
}

// The press state is cleared before any handler runs. The object under the pointer is looked up
// after onPointerUp, because that handler may have changed the UI; a click follows only if it is
// still the object that was pressed.
void UiSystem::release(int id, Pointer& ptr, Vec2 position) {
    Vec2 delta = position - ptr.position;
    ptr.position = position;
    ptr.down = false;
    Object* pressed = ptr.pressed.get();
    ptr.pressed.reset();
    PointerEventData e = eventFor(id, ptr, position, delta);
    send(pressed, &PointerHandler::onPointerUp, "onPointerUp", e);
    Object* under = pressTarget(position);
    if (pressed && under == pressed) send(pressed, &PointerHandler::onPointerClick, "onPointerClick", e);
    hover(id, ptr, under);
}

// Does nothing while the target stays the same, so enter and exit are sent on changes only. The
// new target is stored before the calls, and the old one hears its exit before the new one hears
// its enter.
void UiSystem::hover(int id, Pointer& ptr, Object* target) {
    Object* old = ptr.hovered.get();
    if (old == target) return;
    ptr.hovered = Ref<Object>(target);
    PointerEventData e = eventFor(id, ptr, ptr.position, Vec2(0.0f));
    send(old, &PointerHandler::onPointerExit, "onPointerExit", e);
    send(target, &PointerHandler::onPointerEnter, "onPointerEnter", e);
}

PointerEventData UiSystem::eventFor(int id, const Pointer& ptr, Vec2 position, Vec2 delta) const {
    PointerEventData e;
    e.pointerId = id;
    e.position = position;
    e.delta = delta;
    e.pressPosition = ptr.pressPosition;
    return e;
}

// Works without an entry in pointers_, so it sends no enter or exit and leaves pointerHeld alone.
// The result tells only whether the path was found: an inactive object or one without a handler
// still gives true.
bool UiSystem::click(std::string_view path) {
    Object* o = engine_.findObject(path);
    if (!o) return false;
    const std::string where = "UI click on '" + std::string(path) + "'";
    if (!o->activeInHierarchy()) {
        Log::warning(where + " ignored: the object is inactive");
        return true;
    }
    Object* target = handlerAtOrAbove(o);
    if (!target) {
        // A handler that is switched off is the game's choice; anything else is a wrong path.
        bool switchedOff = std::any_of(o->components().begin(), o->components().end(),
                                       [](const auto& c) { return dynamic_cast<PointerHandler*>(c.get()); });
        if (!switchedOff) Log::warning(where + ": nothing there takes clicks");
        return true;
    }
    PointerEventData e;
    e.pointerId = kScriptPointerId;
    e.scripted = true;
    // The position is the centre of the named object, even when the handler sits on one of its
    // parents.
    if (auto frame = UiLayout::frameOf(*o)) e.position = frame->screenRect().center();
    e.pressPosition = e.position;
    send(target, &PointerHandler::onPointerDown, "onPointerDown", e);
    send(target, &PointerHandler::onPointerUp, "onPointerUp", e);
    send(target, &PointerHandler::onPointerClick, "onPointerClick", e);
    return true;
}

// The nodes come in draw order, so walking them backwards finds the element drawn last, which is
// the one on top.
Object* UiSystem::hitTest(Vec2 position) const {
    std::vector<UiNode> nodes = layout();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Object& o = *it->object;
        if (!it->frame.screenRect().contains(position)) continue;
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->catchesPointer()) return &o;
        }
        // A handler with no image of its own still takes presses on its rectangle.
        if (o.getComponent<RectTransform>() && hasEnabledHandler(o)) return &o;
    }
    return nullptr;
}

Object* UiSystem::pressTarget(Vec2 position) const { return handlerAtOrAbove(hitTest(position)); }

Object* UiSystem::handlerAtOrAbove(Object* o) const {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        Object& cur = t->object();
        if (!cur.activeInHierarchy()) return nullptr;
        // Checked before the canvas test, so a handler on the canvas object itself can still take
        // the event.
        if (hasEnabledHandler(cur)) return &cur;
        if (cur.getComponent<Canvas>()) return nullptr;  // events stay inside their canvas
    }
    return nullptr;
}

bool UiSystem::hasEnabledHandler(const Object& o) {
    for (const auto& c : o.components()) {
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// An object that was switched off or is being destroyed gets nothing, so one deactivated while
// pressed receives no onPointerUp.
void UiSystem::send(Object* target, Hook hook, const char* hookName, const PointerEventData& e) {
    if (!target || target->destroying() || !target->activeInHierarchy()) return;
    // Copy: a handler may add components; each is checked again just before its call.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    }
    for (const auto& ref : handlers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        guardedCall(*c, hookName, [&] { (h->*hook)(e); });
    }
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && !c->object().destroying()) out.push_back(c);
    }
    // Equal sort orders fall back to creation order, so the canvas created later is drawn on top.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

std::vector<UiNode> UiSystem::layout() const {
    std::vector<UiNode> nodes;
    // Layers are appended one after another, which lets hitTest read the whole list backwards
    // across canvases.
    for (Canvas* c : canvases()) UiLayout::collect(*c, nodes);
    return nodes;
}

UiDrawList UiSystem::drawList() const {
    UiDrawList list;
    list.add(layout());
    return list;
}

// Adding a canvas twice has no effect, so it is listed and drawn once.
void UiSystem::addCanvas(Canvas& canvas) {
    for (const auto& ref : canvases_) {
        if (ref.get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& ref) { return ref.get() == &canvas; });
}

// Drops references to canvases that no longer exist; until then canvases() skips them.
void UiSystem::endFrame(Engine&) {
    std::erase_if(canvases_, [](const Ref<Canvas>& ref) { return !ref.alive(); });
}

}  // namespace ws::ui
