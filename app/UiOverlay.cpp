/*
 * Turns the UI's draw list into overlay quads and texts, one for each item and in list order. The
 * small helpers map the UI's rectangles and enums to the renderer's, so neither side needs the
 * other's types.
 */
#include "app/UiOverlay.h"

#include "engine/render/Overlay.h"
#include "engine/ui/UiDrawList.h"

namespace ws {
namespace {

// From two corners to corner and size: x from 10 to 110 becomes x 10, width 100.
ScreenRect toScreen(const ui::UiRect& r) { return {r.min.x, r.min.y, r.width(), r.height()}; }

FillMethod toFill(ui::FillMethod f) {
    switch (f) {
        case ui::FillMethod::Horizontal: return FillMethod::Horizontal;
        case ui::FillMethod::Vertical: return FillMethod::Vertical;
        case ui::FillMethod::Radial360: return FillMethod::Radial360;
        // None leaves the switch for the return below, which also catches a value outside the
        // enum. The alignment helpers do the same with Left and Top.
        case ui::FillMethod::None: break;
    }
    return FillMethod::None;
}

TextAlign toAlign(ui::TextAlign a) {
    switch (a) {
        case ui::TextAlign::Center: return TextAlign::Center;
        case ui::TextAlign::Right: return TextAlign::Right;
        case ui::TextAlign::Left: break;
    }
    return TextAlign::Left;
}

TextVerticalAlign toVertical(ui::TextVerticalAlign a) {
    switch (a) {
        case ui::TextVerticalAlign::Middle: return TextVerticalAlign::Middle;
        case ui::TextVerticalAlign::Bottom: return TextVerticalAlign::Bottom;
        case ui::TextVerticalAlign::Top: break;
    }
    return TextVerticalAlign::Top;
}

}  // namespace

// Only adds to the overlay and never clears it, so what it already holds stays.
void fillOverlay(const ui::UiDrawList& list, Overlay& overlay) {
    for (const ui::UiDrawItem& item : list.items) {
        if (item.kind == ui::UiDrawItem::Kind::Image) {
            OverlayQuad q;
            q.rect = toScreen(item.rect);
            q.color = item.color;
            q.sprite = item.sprite;
            q.picture = item.picture;
            q.fill = toFill(item.fillMethod);
            q.fillAmount = item.fillAmount;
            q.fillOrigin = item.fillOrigin;
            q.fillClockwise = item.fillClockwise;
            q.sliced = item.sliced;
            // The overlay takes a single border scale, so only the horizontal one is used.
            q.borderScale = item.scale.x;
            overlay.add(std::move(q));
        } else {
            // Every kind other than Image is taken as text, so a new kind would need its own
            // branch.
            OverlayText t;
            t.text = item.text;
            t.rect = toScreen(item.rect);
            t.size = item.fontSize;
            t.color = item.color;
            t.align = toAlign(item.alignment);
            t.verticalAlign = toVertical(item.verticalAlignment);
            t.bold = item.bold;
            overlay.add(std::move(t));
        }
    }
}

}  // namespace ws
