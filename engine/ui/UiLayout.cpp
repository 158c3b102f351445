/*
 * Places UI objects by walking down the transform tree from a canvas: childFrame derives each
 * object's frame from its parent's, so the frames above must be computed first. collect does this
 * for a whole layer in one recursive pass, while frameOf climbs to the canvas and then replays the
 * same step for a single object. Nothing is cached between calls.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ws::ui {

namespace {

void collectChildren(Object& parent, Canvas& canvas, const UiFrame& frame, std::vector<UiNode>& out) {
    for (Transform* t : parent.transform().children()) {
        Object& child = t->object();
        if (!child.activeInHierarchy() || child.destroying()) continue;
        if (child.getComponent<Canvas>()) continue;  // its own layer
        UiFrame f = UiLayout::childFrame(frame, child);
        out.push_back(UiNode{&child, &canvas, f});
        collectChildren(child, canvas, f, out);
    }
}

}  // namespace

Canvas* UiLayout::canvasOf(const Object& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (Canvas* c = t->object().getComponent<Canvas>()) return c;
    }
    return nullptr;
}

std::optional<UiFrame> UiLayout::frameOf(const Object& o) {
    std::vector<const Object*> chain;
    Canvas* canvas = nullptr;
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        canvas = t->object().getComponent<Canvas>();
        if (canvas) break;
        chain.push_back(&t->object());
    }
    if (!canvas) return std::nullopt;
    UiFrame f = canvas->frame();
    // The chain was gathered from the object upwards, so it is walked backwards to start with the
    // child nearest the canvas. For the canvas object itself it is empty, and the canvas frame is
    // returned unchanged.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = childFrame(f, **it);
    return f;
}

UiFrame UiLayout::childFrame(const UiFrame& parent, const Object& child) {
    // Without a RectTransform these defaults stretch the child over its whole parent.
    Vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), sizeDelta(0.0f);
    if (const RectTransform* rt = child.getComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    const Transform& t = child.transform();
    Vec2 parentMin = -parent.pivot * parent.size;
    // The point of the anchor rectangle at the pivot's fractions, in the parent's units.
    Vec2 anchorPoint = parentMin + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    Vec2 pivotInParent = anchorPoint + Vec2(t.localPosition());

    UiFrame f;
    f.origin = parent.toScreen(pivotInParent);
    f.scale = parent.scale * Vec2(t.localScale());
    // In a parent 800 wide, anchors 0.5 and 0.5 leave just sizeDelta, a fixed size; anchors 0 and
    // 1 with sizeDelta -20 give 780.
    f.size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    f.pivot = pivot;
    return f;
}

void UiLayout::collect(Canvas& canvas, std::vector<UiNode>& out) {
    Object& root = canvas.object();
    if (!root.activeInHierarchy() || root.destroying()) return;
    UiFrame f = canvas.frame();
    out.push_back(UiNode{&root, &canvas, f});
    collectChildren(root, canvas, f, out);
}

}  // namespace ws::ui
