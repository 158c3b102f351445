/*
 * Converts a screen point to an element's local units, after ruling out points and elements for
 * which no sensible answer exists.
 */
#include "engine/ui/ScreenPoint.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace ws::ui {

bool screenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint, const Object* /*camera*/,
                             Vec2& localPoint) {
    // NaN would slip through the bounds test below, as every comparison with it is false.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return false;
    const Canvas* canvas = UiLayout::canvasOf(rect.object());
    if (!canvas) return false;
    Vec2 screen = canvas->screenSize();
    // Points exactly on the screen's edges count as inside.
    if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > screen.x || screenPoint.y > screen.y) return false;
    auto frame = UiLayout::frameOf(rect.object());
    if (!frame || !(frame->size.x > 0 && frame->size.y > 0)) return false;
    return frame->toLocal(screenPoint, localPoint);
}

}  // namespace ws::ui
