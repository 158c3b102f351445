#pragma once
#include <optional>
#include <vector>

#include "engine/ui/UiFrame.h"

namespace ws {
class Object;
}

namespace ws::ui {

class Canvas;

// One laid-out element of a canvas layer.
struct UiNode {
    Object* object = nullptr;
    Canvas* canvas = nullptr;
    UiFrame frame;
};

// Lays UI objects out from their canvas down. Computed on demand: the trees
// are small and everything they depend on (screen size, transforms, rect
// fields) may change at any time.
class UiLayout {
public:
    // The nearest object at or above `o` with a Canvas; null outside any canvas.
    static Canvas* canvasOf(const Object& o);
    static std::optional<UiFrame> frameOf(const Object& o);
    static UiFrame childFrame(const UiFrame& parent, const Object& child);
    // The active objects of one canvas layer in draw order (parents before
    // children, later siblings after earlier ones), starting with the canvas
    // object; objects below a nested canvas belong to that canvas's layer.
    static void collect(Canvas& canvas, std::vector<UiNode>& out);
};

}  // namespace ws::ui
