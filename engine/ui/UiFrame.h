#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace ws::ui {

// Where one UI element sits on screen: its pivot in screen pixels, how many
// pixels one of its own units covers on each axis, its size in its own units
// and the pivot as a fraction of that size. Local points are relative to the pivot.
struct UiFrame {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    Vec2 size{0.0f};
    Vec2 pivot{0.5f};

    // The element's rectangle in its own units, relative to its pivot.
    UiRect localRect() const;
    UiRect screenRect() const;
    Vec2 toScreen(Vec2 local) const { return origin + scale * local; }
    // False when the frame cannot be inverted (a zero scale).
    bool toLocal(Vec2 screen, Vec2& local) const;
};

}  // namespace ws::ui
