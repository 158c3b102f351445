#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Upgradepage;
namespace ui {
class Image;
class Text;
}

// The suit page's name and line for the suit shown, and its picture in the suit's colours
// (the flyer in the body colour, the pattern over it in the accent), kept up with browsing.
class Suitcaption : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Upgradepage> _Upgradepage;
    Ref<ui::Text> _Nametext;
    Ref<ui::Text> _Linetext;
    Ref<ui::Image> _Bodyimg;
    Ref<ui::Image> _Patternimg;

    void onUpdate() override;

    // `text` broken into lines of at most `width` characters at spaces.
    static std::string wrap(const std::string& text, size_t width);

private:
    int shown_ = -1;
};

}  // namespace ws
