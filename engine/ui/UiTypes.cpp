/*
 * Adds the UI component types to the registry the caller passes, each through its own
 * registerType; the sequence matters because a base type must come before those derived from it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ws {

void registerUiTypes(TypeRegistry& registry) {
    ui::RectTransform::registerType(registry);
    ui::Canvas::registerType(registry);
    ui::Graphic::registerType(registry);  // before the types built on it
    ui::Image::registerType(registry);
    ui::Text::registerType(registry);
    ui::Button::registerType(registry);
}

}  // namespace ws
