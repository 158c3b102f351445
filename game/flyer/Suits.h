#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ws {

// The five wingsuits: colours, the pattern their mesh paints, and the name
// and line the suit page shows. Index 0 is the suit every player owns.
struct Suit {
    enum class Pattern { Stripes, Chevrons, Bands, Fade, Stars };
    std::string name;
    std::string line;
    Color body, accent, trim, wing, wingEdge, helmet, visor, gloves, boots;
    Pattern pattern = Pattern::Stripes;
};

const std::vector<Suit>& suits();
// Index clamped into the list.
const Suit& suit(int index);

}  // namespace ws
