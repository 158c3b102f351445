/*
 * Flattens laid-out nodes into self-contained draw items, copying what each image or text needs
 * and converting it to screen pixels. Items are appended in the order of the nodes and their
 * components, so that order decides what lies on top.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/core/Object.h"

namespace ws::ui {

void UiDrawList::add(const std::vector<UiNode>& nodes) {
    for (const UiNode& n : nodes) {
        UiRect rect = n.frame.screenRect();
        if (!(rect.width() > 0 && rect.height() > 0)) continue;
        for (const auto& c : n.object->components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            Color color = g->drawColor();
            // This alpha is the product of the element's own colour and its state tint, so either
            // one at zero hides it.
            if (!(color.a > 0)) continue;
            UiDrawItem item;
            item.object = n.object;
            item.rect = rect;
            // A negative scale mirrors the frame, but border and font sizes need a positive
            // factor.
            item.scale = glm::abs(n.frame.scale);
            item.color = color;
            if (auto* image = dynamic_cast<const Image*>(g)) {
                item.kind = UiDrawItem::Kind::Image;
                item.sprite = image->sprite;
                item.picture = image->picture;
                item.fillMethod = image->fillMethod;
                item.fillAmount = image->fillAmount();
                item.fillOrigin = image->fillOrigin;
                item.fillClockwise = image->fillClockwise;
                item.sliced = image->sliced;
            } else if (auto* text = dynamic_cast<const Text*>(g)) {
                if (text->text.empty()) continue;
                item.kind = UiDrawItem::Kind::Text;
                item.text = text->text;
                // Text follows the vertical scale alone: 32 units at a scale of 2/3 become about
                // 21.3 pixels.
                item.fontSize = text->fontSize * item.scale.y;
                item.alignment = text->alignment;
                item.verticalAlignment = text->verticalAlignment;
                item.bold = text->bold;
            } else {
                // A graphic that is neither image nor text has nothing to draw here.
                continue;
            }
            items.push_back(std::move(item));
        }
    }
}

}  // namespace ws::ui
