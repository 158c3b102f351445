/*
 * Answers where a UI element lies by asking UiLayout anew on each call, and stores no result that
 * could go stale. Position reads and writes go straight to the object's transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiLayout.h"

namespace ws::ui {

Vec2 RectTransform::anchoredPosition() const { return Vec2(transform().localPosition()); }

void RectTransform::setAnchoredPosition(Vec2 position) {
    Vec3 p = transform().localPosition();
    transform().setLocalPosition(Vec3(position, p.z));
}

Canvas* RectTransform::canvas() const { return UiLayout::canvasOf(object()); }

std::optional<UiFrame> RectTransform::frame() const { return UiLayout::frameOf(object()); }

// Zero can mean either an empty element or one outside any canvas; frame() and screenRect() tell
// the two apart.
Vec2 RectTransform::size() const {
    auto f = frame();
    return f ? f->size : Vec2(0.0f);
}

UiRect RectTransform::rect() const {
    auto f = frame();
    return f ? f->localRect() : UiRect{};
}

std::optional<UiRect> RectTransform::screenRect() const {
    auto f = frame();
    if (!f) return std::nullopt;
    return f->screenRect();
}

// The anchoredPosition field holds only a pointer back to its owner; its codec passes the loaded
// value to setAnchoredPosition().
void RectTransform::registerType(TypeRegistry& registry) {
    registry.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta).range(-1e5, 1e5)
        .field("anchoredPosition", &RectTransform::anchoredPositionField_).range(-1e5, 1e5);
}

}  // namespace ws::ui
