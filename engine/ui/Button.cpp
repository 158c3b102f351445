/*
 * Turns pointer events into a button's state, tint and clicks. Each pointer is tracked by id in
 * separate lists for hovering, holding and being armed, so several fingers do not disturb one
 * another. The state is worked out from those lists and the interactable flag whenever asked, so
 * code that changes either calls applyTint() afterwards to show it.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace ws::ui {

namespace {

bool has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
void add(std::vector<int>& ids, int id) {
    if (!has(ids, id)) ids.push_back(id);
}
// Tells whether the id was there, so callers act only on a real change.
bool take(std::vector<int>& ids, int id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
}

}  // namespace

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    applyTint();
}

ButtonState Button::state() const {
    // The order is the precedence: with one pointer holding and another hovering, the result is
    // Pressed.
    if (!interactable_) return ButtonState::Disabled;
    if (!pressedBy_.empty()) return ButtonState::Pressed;
    if (!hoveredBy_.empty()) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

void Button::click() {
    if (!isActiveAndEnabled() || !interactable_) return;
    // Copies: a binding may change the button (a page that rebuilds its buttons).
    auto bindings = onClick;
    auto listeners = listeners_;
    for (const auto& b : bindings) b.invoke();
    for (const auto& l : listeners) l();
}

void Button::onPointerDown(const PointerEventData& e) {
    if (!interactable_) {
        // An earlier press by this pointer may have ended elsewhere and left it armed; without
        // this, that old arming could turn the present press into a click.
        take(armed_, e.pointerId);
        return;
    }
    add(pressedBy_, e.pointerId);
    add(armed_, e.pointerId);
    applyTint();
}

void Button::onPointerUp(const PointerEventData& e) {
    // The pointer stays armed here because the click event comes after the release and still needs
    // it.
    if (take(pressedBy_, e.pointerId)) applyTint();
}

void Button::onPointerClick(const PointerEventData& e) {
    // Using up the arming gives at most one click per press. A button switched off during the
    // press is stopped by the check in click().
    if (take(armed_, e.pointerId)) click();
}

void Button::onPointerEnter(const PointerEventData& e) {
    add(hoveredBy_, e.pointerId);
    applyTint();
}

void Button::onPointerExit(const PointerEventData& e) {
    if (take(hoveredBy_, e.pointerId)) applyTint();
}

void Button::onCreate() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(object().getComponent<Graphic>());
}

void Button::onEnable() { applyTint(); }

// A disabled component gets no release or exit events, so ids kept here would leave the button
// looking pressed when enabled again.
void Button::onDisable() {
    pressedBy_.clear();
    armed_.clear();
    hoveredBy_.clear();
    applyTint();
}

void Button::applyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (state()) {
        case ButtonState::Normal: g->setStateTint(normalColor); break;
        case ButtonState::Highlighted: g->setStateTint(highlightedColor); break;
        case ButtonState::Pressed: g->setStateTint(pressedColor); break;
        case ButtonState::Disabled: g->setStateTint(disabledColor); break;
    }
}

void Button::registerType(TypeRegistry& registry) {
    registry.add<Button>("Button")
        .field("interactable", &Button::interactable_)
        .field("normalColor", &Button::normalColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("targetGraphic", &Button::targetGraphic)
        .field("onClick", &Button::onClick);
}

}  // namespace ws::ui
