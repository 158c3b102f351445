#pragma once
#include <optional>
#include <string_view>

namespace ws {

// The keys the game understands, named as SDL names them ("B", "Space",
// "Left Shift", ...). The platform layer passes SDL's key names straight
// through; scripts and game code use the same names. Lookup ignores ASCII
// case, so "space" finds "Space".
class KeyNames {
public:
    static std::optional<int> find(std::string_view name);
    static std::string_view name(int index);
    static int count();
};

}  // namespace ws
