#include "engine/input/KeyNames.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace ws {
namespace {

constexpr std::string_view kNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Backspace", "Tab", "CapsLock",
    "Left", "Right", "Up", "Down",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl",
    "Left Alt", "Right Alt", "Left GUI", "Right GUI",
    "-", "=", "[", "]", "\\", ";", "'", ",", ".", "/", "`",
    "Keypad Enter", "Keypad +", "Keypad -", "Keypad *", "Keypad /",
    "Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
    "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9",
    // Android's back button arrives as this key.
    "Menu", "AC Back",
};

constexpr size_t kLongest = [] {
    size_t n = 0;
    for (std::string_view k : kNames) n = std::max(n, k.size());
    return n;
}();

// Key names are ASCII; std::tolower would consult the locale on every character of
// lookups made several times per physics step.
constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<int> KeyNames::find(std::string_view name) {
    // Looked up several times a frame (keys held by name): the names by length, so a
    // lookup compares only the few of its own length.
    static const auto byLength = [] {
        std::array<std::vector<int>, kLongest + 1> lists;
        for (size_t i = 0; i < std::size(kNames); ++i) lists[kNames[i].size()].push_back(static_cast<int>(i));
        return lists;
    }();
    if (name.size() > kLongest) return std::nullopt;
    for (int i : byLength[name.size()]) {
        if (equalsIgnoreCase(kNames[static_cast<size_t>(i)], name)) return i;
    }
    return std::nullopt;
}

std::string_view KeyNames::name(int index) {
    if (index < 0 || index >= count()) return {};
    return kNames[static_cast<size_t>(index)];
}

int KeyNames::count() { return static_cast<int>(std::size(kNames)); }

}  // namespace ws
