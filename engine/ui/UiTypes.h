#pragma once

namespace ws {

class TypeRegistry;

// Registers the UI component types for content: RectTransform, Canvas,
// Graphic (the base of Image and Text), Image, Text and Button.
void registerUiTypes(TypeRegistry& registry);

}  // namespace ws
