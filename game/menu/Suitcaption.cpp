/*
 * Watches the character page's _count and, when it changes, copies that suit's name, line and two
 * colours into whichever widgets are set.
 */
#include "game/menu/Suitcaption.h"

#include <cctype>
#include <sstream>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flyer/Suits.h"
#include "game/menu/Upgradepage.h"

namespace ws {

// Fills lines greedily: "fly very fast" at width 8 gives "fly very" and "fast". Runs of whitespace
// become one space, and a word longer than width keeps a line to itself, uncut.
std::string Suitcaption::wrap(const std::string& text, size_t width) {
    std::istringstream words(text);
    std::string word, out, line;
    while (words >> word) {
        // The extra 1 is the joining space.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

void Suitcaption::onUpdate() {
    const Upgradepage* page = _Upgradepage.get();
    // shown_ starts at -1, so index 0 counts as a change and gets drawn.
    if (!page || page->_count == shown_) return;
    shown_ = page->_count;
    const Suit& s = suit(shown_);
    if (_Nametext) {
        std::string name = s.name;
        // toupper is undefined for negative values, which a plain char can hold, hence the
        // unsigned char.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        _Nametext->text = name;
    }
    if (_Linetext) _Linetext->text = wrap(s.line, 34);
    if (_Bodyimg) _Bodyimg->color = s.body;
    if (_Patternimg) _Patternimg->color = s.accent;
}

void Suitcaption::registerType(TypeRegistry& registry) {
    registry.add<Suitcaption>("Suitcaption")
        .field("_Upgradepage", &Suitcaption::_Upgradepage)
        .field("_Nametext", &Suitcaption::_Nametext)
        .field("_Linetext", &Suitcaption::_Linetext)
        .field("_Bodyimg", &Suitcaption::_Bodyimg)
        .field("_Patternimg", &Suitcaption::_Patternimg);
}

}  // namespace ws
