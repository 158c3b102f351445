/*
 * Registers a text's own fields on top of those from Graphic; the font size is declared positive,
 * with 1000 as its bound.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiFieldCodecs.h"

namespace ws::ui {

void Text::registerType(TypeRegistry& registry) {
    registry.add<Text>("Text")
        .base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize).positive(1000)
        .field("alignment", &Text::alignment)
        .field("verticalAlignment", &Text::verticalAlignment)
        .field("bold", &Text::bold);
}

}  // namespace ws::ui
