/*
 * Holds the fixed list of suits and looks them up by index. The list is built on first use and
 * lives until the program ends, so references to its entries stay valid. An entry's position is
 * its suit index, so reordering the list changes which suit an index stands for.
 */
#include "game/flyer/Suits.h"

#include <algorithm>

namespace ws {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1, fully opaque: 0xc8262b gives about 0.78, 0.15, 0.17.
Color hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

}  // namespace

// Entries are filled by position in the order of Suit's members, so a colour added or moved there
// must be matched in every entry.
const std::vector<Suit>& suits() {
    // Scenery keeps away from the course's yellow and orange: no suit is mostly either.
    static const std::vector<Suit> all = {
        {"Ridge Runner", "The first suit: bold red with white side stripes, easy to spot against any slope.",
         hex(0xc8262b), hex(0xf2f2ee), hex(0xf2f2ee), hex(0xd8342c), hex(0xf2f2ee), hex(0xf4f4f4), hex(0x1a2838),
         hex(0x23252b), hex(0x2b2d33), Suit::Pattern::Stripes},
        {"Glacier", "Ice white with cyan chevrons; cut for long, calm glides.", hex(0xe8eef2), hex(0x1fb4d8),
         hex(0x33475c), hex(0xdfe8ee), hex(0x1fb4d8), hex(0x6fd0ea), hex(0x10202c), hex(0x33475c), hex(0x33475c),
         Suit::Pattern::Chevrons},
        {"Hornet", "Black and acid-green bands: the wasp of the valley, quick in the turns.", hex(0x1c1e22),
         hex(0x8fd13a), hex(0x8fd13a), hex(0x202328), hex(0x8fd13a), hex(0x1c1e22), hex(0x3a5a20), hex(0x8fd13a),
         hex(0x1c1e22), Suit::Pattern::Bands},
        {"Dusk", "Violet fading to magenta, for flights that end at sunset.", hex(0x4a2a8c), hex(0xd23a8c),
         hex(0xf0e6ff), hex(0x5b2f9e), hex(0xd23a8c), hex(0x2a1850), hex(0x30103a), hex(0xf0e6ff), hex(0x2a1850),
         Suit::Pattern::Fade},
        {"Night Owl", "Deep navy dotted with silver stars; the suit of the best pilots.", hex(0x16213e), hex(0xc8d2e6),
         hex(0xc8d2e6), hex(0x1a2748), hex(0xc8d2e6), hex(0x0f1830), hex(0x5a6f9a), hex(0xc8d2e6), hex(0x0f1830),
         Suit::Pattern::Stars},
    };
    return all;
}

// Index 7 gives the last suit and -2 the first. The clamp needs a list with at least one entry.
const Suit& suit(int index) {
    const auto& all = suits();
    return all[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(all.size()) - 1))];
}

}  // namespace ws
