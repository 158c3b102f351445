#include "engine/ui/UiFrame.h"

#include <algorithm>

namespace ws::ui {

UiRect UiFrame::localRect() const {
    Vec2 lo = -pivot * size;
    return UiRect{lo, lo + size};
}

UiRect UiFrame::screenRect() const {
    UiRect local = localRect();
    Vec2 a = toScreen(local.min);
    Vec2 b = toScreen(local.max);
    // A negative scale mirrors the element; the rectangle stays well-formed.
    return UiRect{glm::min(a, b), glm::max(a, b)};
}

bool UiFrame::toLocal(Vec2 screen, Vec2& local) const {
    if (scale.x == 0 || scale.y == 0) return false;
    local = (screen - origin) / scale;
    return true;
}

}  // namespace ws::ui
