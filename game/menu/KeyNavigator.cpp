/*
 * Moves a focus over the buttons on screen by keyboard or gamepad and clicks the focused one. Each
 * update reads at most one move and one press, gathers the buttons that can be reached at that
 * moment, lets pick choose the focus among them, draws the ring and sends the click last. The
 * focus, the ring, the last stick position and whether keys are in use carry over between updates.
 * Candidates hold plain pointers and serve for a single update.
 */
#include "game/menu/KeyNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/level/UIcontrol.h"
#include "game/menu/onMousePress.h"
#include "game/scenery/KeyShortcut.h"

namespace ws {

namespace {

constexpr float kStickEdge = 0.5f;
constexpr float kRingWidth = 8.0f;
const Color kRingColour{1.0f, 0.86f, 0.25f, 1.0f};

// A ui::Button decides alone where there is one: an onMousePress on the same object cannot make a
// disabled button pressable.
bool pressable(const Object& o) {
    if (const auto* b = o.getComponent<ui::Button>()) return b->enabled() && b->interactable();
    const auto* p = o.getComponent<onMousePress>();
    return p && p->enabled();
}

// The hit may be a child of the button, such as its label, so the walk climbs from the hit through
// its parents until it meets the button. Where a panel covers that point, the climb starts in the
// panel and misses the button.
bool reaches(const ui::UiSystem& ui, const Object& o, Vec2 at) {
    Object* hit = ui.hitTest(at);
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->object() == &o) return true;
    }
    return false;
}

// An inactive object ends the descent, so nothing below it is listed. A pressable object does not:
// pressable children inside it are listed as well.
void gather(Object& o, const ui::UiSystem& ui, std::vector<Object*>& seen) {
    if (!o.activeInHierarchy()) return;
    if (pressable(o)) seen.push_back(&o);
    for (Transform* child : o.transform().children()) gather(child->object(), ui, seen);
}

// One bar of the focus ring along an edge of the focused button.
void bar(Engine& engine, Object& ring, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
    Object* o = engine.createObject(name, &ring);
    auto* r = o->addComponent<ui::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->sizeDelta = size;
    r->setAnchoredPosition(Vec2(0.0f));
    auto* image = o->addComponent<ui::Image>();
    image->color = kRingColour;
    // The bars reach past the button's edges and must not take taps meant for what lies beside it.
    image->raycastTarget = false;
}

}  // namespace

std::vector<KeyNavigator::Candidate> KeyNavigator::candidates() const {
    std::vector<Candidate> out;
    const auto* ui = engine().services().get<ui::UiSystem>();
    if (!ui) return out;
    std::vector<Object*> seen;
    for (Scene* scene : {&engine().activeScene(), &engine().persistentScene()}) {
        for (Object* root : scene->roots()) gather(*root, *ui, seen);
    }
    for (Object* o : seen) {
        const auto frame = ui::UiLayout::frameOf(*o);
        if (!frame) continue;
        const ui::UiRect r = frame->screenRect();
        // The centre stands for the whole button: one whose centre is covered gets no focus, even
        // if an edge still shows.
        if (r.width() <= 0 || r.height() <= 0 || !reaches(*ui, *o, r.center())) continue;
        out.push_back({o, r.center(), r.width() * r.height()});
    }
    // Reading order: top to bottom, then left to right.
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        if (std::fabs(a.centre.y - b.centre.y) > 1.0f) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return out;
}

// One move per call, keys before the stick. A key returns before lastStick_ is refreshed, so a
// stick pushed in the same frame and still held counts on a later call.
KeyNavigator::Move KeyNavigator::moveNow() {
    const Input* in = engine().services().get<Input>();
    if (!in) return Move::None;
    if (in->keyDown("Tab")) return in->modifiers().shift ? Move::Previous : Move::Next;
    if (in->keyDown("Left")) return Move::Left;
    if (in->keyDown("Right")) return Move::Right;
    if (in->keyDown("Up")) return Move::Up;
    if (in->keyDown("Down")) return Move::Down;
    // The stick moves once each time it is pushed past half way.
    const Vec2 stick = in->leftStick();
    const Vec2 was = lastStick_;
    lastStick_ = stick;
    // Going from 0.3 to 0.6 is a push, from 0.6 to 0.9 is not: the stick has to fall below 0.5
    // before it moves the focus again on that axis. A diagonal push counts as sideways, because x
    // is tested first.
    auto pushed = [](float now, float before) { return std::fabs(now) >= kStickEdge && std::fabs(before) < kStickEdge; };
    if (pushed(stick.x, was.x)) return stick.x < 0 ? Move::Left : Move::Right;
    if (pushed(stick.y, was.y)) return stick.y < 0 ? Move::Down : Move::Up;
    return Move::None;
}

bool KeyNavigator::pressNow() const {
    const Input* in = engine().services().get<Input>();
    if (!in) return false;
    // A press a shortcut takes (Return on a result screen's button) is not pressed twice.
    auto untaken = [&](const char* input) { return !KeyShortcut::answers(engine(), input); };
    if (in->keyDown("Return") && untaken("Return")) return true;
    if (in->keyDown("Keypad Enter") && untaken("Keypad Enter")) return true;
    // In a level Space belongs to the parachute.
    if (!UIcontrol::obj && in->keyDown("Space") && untaken("Space")) return true;
    return in->buttonDown(GamepadButton::A) && untaken("pad A");
}

// The result points into `all`, which must not be empty; onUpdate returns before calling this when
// it is.
const KeyNavigator::Candidate* KeyNavigator::pick(const std::vector<Candidate>& all, Move move) const {
    auto at = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.object == focus_.get(); });
    // A focus that is gone or covered counts as none. The requested move is then dropped and just
    // brings up the focus, while a press in the same update clicks the button chosen here.
    if (at == all.end()) {
        // A reflex Return on the quit dialog keeps the game running.
        auto stay = std::find_if(all.begin(), all.end(), [](const Candidate& c) { return c.object->name() == "Exit_No"; });
        if (stay != all.end()) return &*stay;
        // Nothing focused yet: the page's main button, the largest (the first of equals).
        return &*std::max_element(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
            // The margin keeps rounding from deciding between buttons of one size: areas of 20000
            // and 20000.5 count as equal.
            return a.area + 1.0f < b.area;
        });
    }
    const auto n = static_cast<long>(all.size());
    const long i = at - all.begin();
    if (move == Move::Next) return &all[static_cast<size_t>((i + 1) % n)];
    // Adding n keeps the remainder from going negative: from the first of 5 buttons, (0 + 5 - 1) %
    // 5 gives 4, the last.
    if (move == Move::Previous) return &all[static_cast<size_t>((i + n - 1) % n)];
    if (move == Move::None) return &*at;
    const Vec2 dir = move == Move::Left ? Vec2(-1, 0) : move == Move::Right ? Vec2(1, 0) : move == Move::Up ? Vec2(0, 1) : Vec2(0, -1);
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        if (&c == &*at) continue;
        const Vec2 d = c.centre - at->centre;
        const float along = glm::dot(d, dir);
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        if (across > along) continue;  // more to the side than ahead
        // Sideways distance counts double, so a button straight ahead beats a nearer one off the
        // line. Moving right, an offset of (200, 0) scores 200, while (120, 60) scores 120 + 2 *
        // 60 = 240.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    // With nothing ahead the focus stays where it is; the arrows do not wrap round as Tab does.
    return best ? best : &*at;
}

void KeyNavigator::showRing(bool visible) {
    Object* target = focus_.get();
    if (!visible || !target) {
        if (ring_) ring_->setActive(false);
        return;
    }
    if (!ring_) {
        Object* ring = engine().createObject("Focusring", target);
        auto* r = ring->addComponent<ui::RectTransform>();
        r->anchorMin = Vec2(0.0f);
        r->anchorMax = Vec2(1.0f);
        // With the anchors stretched over the parent, this is added to the parent's size: a 200 by
        // 60 button gets a 216 by 76 ring. The ring therefore fits any button it is moved to.
        r->sizeDelta = Vec2(2.0f * kRingWidth);
        r->setAnchoredPosition(Vec2(0.0f));
        bar(engine(), *ring, "Top", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, kRingWidth));
        bar(engine(), *ring, "Bottom", Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0, kRingWidth));
        bar(engine(), *ring, "Left", Vec2(0, 0), Vec2(0, 1), Vec2(0, 0.5f), Vec2(kRingWidth, 0));
        bar(engine(), *ring, "Right", Vec2(1, 0), Vec2(1, 1), Vec2(1, 0.5f), Vec2(kRingWidth, 0));
        ring_ = ring;
    } else if (ring_->transform().parent() != &target->transform()) {
        ring_->transform().setParent(&target->transform(), false);
    }
    ring_->setActive(true);
}

void KeyNavigator::onUpdate() {
    const Input* in = engine().services().get<Input>();
    if (!in) return;
    // Flying: the arrows steer and every control has its own key.
    const bool flying = UIcontrol::obj && UIcontrol::obj->_Controlset && UIcontrol::obj->_Controlset->activeInHierarchy();
    const Move move = flying ? Move::None : moveNow();
    const bool press = !flying && pressNow();
    if (move != Move::None || press) keysInUse_ = true;
    // This comes after the keys were read, so a pointer as the last device wins. The ring hides
    // but focus_ is kept, and the next key goes on from there if that button can still be reached.
    if (in->lastDevice() == InputDevice::Pointer) keysInUse_ = false;
    if (flying || !keysInUse_) {
        showRing(false);
        return;
    }
    const std::vector<Candidate> all = candidates();
    if (all.empty()) {
        focus_.reset();
        showRing(false);
        return;
    }
    // A page that slid away takes its focus with it: the new page's main button gets it.
    if (const Candidate* c = pick(all, move)) focus_ = c->object;
    showRing(true);
    // The click goes last because the button's action may change the page, and nothing gathered
    // above is used after it.
    if (press && focus_) {
        if (auto* ui = engine().services().get<ui::UiSystem>()) ui->click(focus_->path());
    }
}

void KeyNavigator::registerType(TypeRegistry& registry) {
    registry.add<KeyNavigator>("KeyNavigator");
}

}  // namespace ws
