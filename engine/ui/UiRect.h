#pragma once
#include "engine/core/Math.h"

namespace ws::ui {

// An axis-aligned rectangle; on screen in pixels with the origin at the bottom-left, y up.
struct UiRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside; an empty rectangle contains nothing.
    bool contains(Vec2 p) const {
        return width() > 0 && height() > 0 && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace ws::ui
