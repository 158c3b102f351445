/*
 * Registers the colour and press-catching fields that images and texts inherit.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/TypeRegistry.h"

namespace ws::ui {

void Graphic::registerType(TypeRegistry& registry) {
    registry.add<Graphic>("Graphic").field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace ws::ui
