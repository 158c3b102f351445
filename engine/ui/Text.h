#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace ws::ui {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// A string drawn inside its rectangle; it may overflow it.
class Text : public Graphic {
public:
    std::string text;        // UTF-8, '\n' breaks lines
    float fontSize = 32.0f;  // canvas units
    TextAlign alignment = TextAlign::Left;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
    bool bold = false;

    static void registerType(TypeRegistry& registry);
};

}  // namespace ws::ui
