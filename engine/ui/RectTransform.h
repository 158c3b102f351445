#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiRect.h"

namespace ws {
class TypeRegistry;
}

namespace ws::ui {

class Canvas;
class RectTransform;

// The content field "anchoredPosition": loading it writes the object's local x and y.
struct AnchoredPositionField {
    RectTransform* owner = nullptr;
};

// The rectangle of a UI object inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle; the element's size is the
// anchors' span of the parent plus sizeDelta, and its pivot (a fraction of its
// own size) sits at anchoredPosition from the point of the anchor rectangle
// that lies at the pivot's fractions. Units are canvas units.
//
// The one source of truth for the position is the object's transform: its
// local x and y ARE the anchored position (local z is left alone), so tweens
// that move a UI object's local position move it on screen, in canvas units,
// with nothing to keep in sync, whatever the parent's size. Local scale x/y
// scales the element and its children about its pivot; rotation is not laid out.
//
// A UI object without a RectTransform fills its parent (anchors 0..1, no
// sizeDelta, centred pivot), so plain grouping objects need none.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.0f};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);

    // The nearest canvas at or above this object; null outside any canvas.
    Canvas* canvas() const;
    // Where the element is on screen now; empty outside a canvas.
    std::optional<UiFrame> frame() const;
    // Width and height in canvas units (0 outside a canvas).
    Vec2 size() const;
    // The rectangle in the element's own units, relative to its pivot.
    UiRect rect() const;
    std::optional<UiRect> screenRect() const;

    static void registerType(TypeRegistry& registry);

private:
    AnchoredPositionField anchoredPositionField_{this};
};

}  // namespace ws::ui
