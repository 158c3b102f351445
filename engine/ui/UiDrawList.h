#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace ws {
class Object;
}

namespace ws::ui {

// One thing to draw: an image's quad or a text, in screen pixels.
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Object* object = nullptr;  // valid for the frame the list was built in
    UiRect rect;                     // pixels, origin bottom-left
    Vec2 scale{1.0f};                // pixels per canvas unit (for sliced borders)
    Color color{1.0f};               // the element's colour times its button state colour

    // Images.
    std::string sprite;
    std::string picture;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool sliced = false;

    // Texts.
    std::string text;
    float fontSize = 0.0f;  // pixels
    TextAlign alignment = TextAlign::Left;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
    bool bold = false;
};

// What the UI shows this frame, in draw order (later items on top). Only
// active, enabled, visible elements appear: fully transparent ones, empty
// texts and zero-size rectangles are left out (they may still catch presses).
class UiDrawList {
public:
    std::vector<UiDrawItem> items;

    void clear() { items.clear(); }
    // Appends the items of laid-out nodes, each node's images and texts in component order.
    void add(const std::vector<UiNode>& nodes);
};

}  // namespace ws::ui
