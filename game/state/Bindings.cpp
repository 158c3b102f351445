/*
 * Holds two parallel tables, one with a key name per action and one with a pad button per action,
 * and checks names before they go in. bindKey() and bindPad() look the name up and pass it to
 * bind(), which refuses, swaps or sets. read() fills the tables from the store and write() puts
 * them back. Names are compared as exact text, so a key first goes through keyName() to get one
 * spelling.
 */
#include "game/state/Bindings.h"

#include <algorithm>
#include <iterator>

#include "engine/input/KeyNames.h"
#include "engine/prefs/SettingsStore.h"

namespace ws {
namespace {

// These three lists run in the order of Action, whose value is the index: Action::Stunt is 2,
// giving "Stunt", "E" and "X". An added action needs an entry in each, at the same place.
constexpr std::string_view kActionNames[kActionCount] = {"Boost", "Parachute", "Stunt", "View", "Pause"};
constexpr std::string_view kDefaultKeys[kActionCount] = {"B", "Space", "E", "C", "P"};
constexpr std::string_view kDefaultPads[kActionCount] = {"A", "B", "X", "Y", "Start"};
constexpr std::string_view kPadButtons[] = {"A", "B", "X", "Y", "Start", "Back"};

// Keys that already do something in flight or on every page.
struct Reserved {
    std::string_view name;
    std::string_view why;
};
// Checked for keys only, so "A" is refused on the keyboard yet free on the pad.
constexpr Reserved kReservedKeys[] = {
    {"Left", "steers"}, {"Right", "steers"}, {"Up", "steers"}, {"Down", "steers"},
    {"W", "steers"},    {"A", "steers"},     {"S", "steers"},  {"D", "steers"},
    {"Escape", "goes back"}, {"AC Back", "goes back"}, {"Return", "presses buttons"},
    {"Keypad Enter", "presses buttons"}, {"Tab", "moves the menu focus"}, {"F11", "switches fullscreen"},
};
// The pause panel's other buttons, which a pause key would press too.
constexpr Reserved kPauseReservedKeys[] = {{"R", "restarts from the pause panel"},
                                           {"H", "goes home from the pause panel"},
                                           {"N", "plays the next track from the pause panel"}};
// These apply to Pause alone: Y is refused there but is the default button of View.
constexpr Reserved kPauseReservedPads[] = {{"Y", "restarts from the pause panel"},
                                           {"Back", "goes home from the pause panel"}};

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

const Reserved* findReserved(const Reserved* begin, const Reserved* end, std::string_view name) {
    const Reserved* it = std::find_if(begin, end, [&](const Reserved& r) { return r.name == name; });
    return it == end ? nullptr : it;
}

// Gives "pad_boost" for Boost on the pad. The key is built from the action's name, so a renamed
// action no longer finds its saved entry.
std::string storeKey(bool pad, Action a) {
    std::string k = pad ? "pad_" : "key_";
    for (char c : Bindings::actionName(a)) k += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return k;
}

std::string fileOf(const SettingsStore& store) {
    return store.path().empty() ? std::string("settings") : store.path().string();
}

std::optional<std::string> keyName(std::string_view name) {
    auto found = KeyNames::find(name);
    if (!found) return std::nullopt;
    return std::string(KeyNames::name(*found));  // the table's own spelling: "space" is "Space"
}

std::optional<std::string> padButton(std::string_view name) {
    if (!Bindings::isPadButton(name)) return std::nullopt;
    return std::string(name);
}

// Why `name` cannot work `action`; null when it can.
const Reserved* reservedFor(Action action, std::string_view name, bool pad) {
    const Reserved* reserved = nullptr;
    if (!pad) reserved = findReserved(std::begin(kReservedKeys), std::end(kReservedKeys), name);
    if (!reserved && action == Action::Pause) {
        reserved = pad ? findReserved(std::begin(kPauseReservedPads), std::end(kPauseReservedPads), name)
                       : findReserved(std::begin(kPauseReservedKeys), std::end(kPauseReservedKeys), name);
    }
    return reserved;
}

}  // namespace

// read() falls back to these without checking them, so they must hold no reserved name and no name
// twice on one device.
Bindings::Bindings() {
    for (size_t i = 0; i < kActionCount; ++i) {
        keys_[i] = kDefaultKeys[i];
        pads_[i] = kDefaultPads[i];
    }
}

std::string_view Bindings::actionName(Action action) { return kActionNames[index(action)]; }

std::optional<Action> Bindings::findAction(std::string_view name) {
    for (size_t i = 0; i < kActionCount; ++i) {
        if (kActionNames[i] == name) return static_cast<Action>(i);
    }
    return std::nullopt;
}

bool Bindings::isPadButton(std::string_view name) {
    return std::find(std::begin(kPadButtons), std::end(kPadButtons), name) != std::end(kPadButtons);
}

Bindings::Change Bindings::bindKey(Action action, std::string_view key) {
    auto name = keyName(key);
    if (!name) return {false, std::nullopt, "\"" + std::string(key) + "\" is not a key the game knows"};
    return bind(keys_, action, *name, false);
}

Bindings::Change Bindings::bindPad(Action action, std::string_view button) {
    if (!isPadButton(button)) return {false, std::nullopt, "\"" + std::string(button) + "\" is not a gamepad button"};
    return bind(pads_, action, std::string(button), true);
}

Bindings::Change Bindings::bind(std::array<std::string, kActionCount>& slots, Action action, std::string name,
                                bool pad) {
    const std::string action_ = upper(actionName(action));
    const std::string shown = pad ? "pad " + upper(name) : upper(name);
    // Refused before anything is changed, so the message can still name the key the action stays
    // on.
    if (const Reserved* reserved = reservedFor(action, name, pad)) return {false, std::nullopt, shown + " " + std::string(reserved->why) + ": " + action_ + " stays on " +
                                                   (pad ? "pad " : "") + upper(slots[index(action)])};
    std::string& mine = slots[index(action)];
    if (mine == name) return {true, std::nullopt, action_ + " is on " + shown};
    // At most one other action holds the name, since no two share one. With Boost on B and
    // Parachute on Space, binding Boost to Space gives Parachute B. The other slot must take the
    // old name before mine is overwritten.
    for (size_t i = 0; i < kActionCount; ++i) {
        if (i == index(action) || slots[i] != name) continue;
        const Action other = static_cast<Action>(i);
        slots[i] = mine;
        mine = std::move(name);
        return {true, other,
                action_ + " is on " + shown + "; " + upper(actionName(other)) + " had it and moves to " +
                    (pad ? "pad " : "") + upper(slots[i])};
    }
    mine = std::move(name);
    return {true, std::nullopt, action_ + " is on " + shown};
}

// Copies the text piece by piece, moving `at` past each closing brace. In "Press {Boost} now" the
// braces are at 6 and 12, the 5 characters between them name the action, and copying resumes at
// 13. Names put in are not searched for braces again.
std::string Bindings::fill(std::string_view format, bool pad) const {
    std::string out;
    size_t at = 0;
    while (at < format.size()) {
        const size_t open = format.find('{', at);
        if (open == std::string_view::npos) break;
        const size_t close = format.find('}', open);
        // An opening brace that is never closed ends the search; the rest is appended unchanged
        // after the loop.
        if (close == std::string_view::npos) break;
        out.append(format.substr(at, open - at));
        if (auto a = findAction(format.substr(open + 1, close - open - 1))) {
            out += pad ? pads_[index(*a)] : keys_[index(*a)];
        } else {
            out.append(format.substr(open, close - open + 1));
        }
        at = close + 1;
    }
    out.append(format.substr(at));
    return out;
}

// The two devices are read the same way but apart, so a fault among the pad buttons leaves the
// keys alone. Without a store the defaults come back and no problem is reported.
Bindings Bindings::read(const SettingsStore* store, std::vector<std::string>* problems) {
    Bindings b;
    if (!store) return b;
    for (const bool pad : {false, true}) {
        auto& slots = pad ? b.pads_ : b.keys_;
        const Bindings defaults;
        const auto& fallback = pad ? defaults.pads_ : defaults.keys_;
        std::vector<std::string> bad;
        for (size_t i = 0; i < kActionCount; ++i) {
            const Action a = static_cast<Action>(i);
            const std::string field = storeKey(pad, a);
            // An entry absent from the store is no problem; its slot still holds the default from
            // the constructor.
            if (!store->has(field)) continue;
            const std::string value = store->get(field);
            const std::optional<std::string> known = pad ? padButton(value) : keyName(value);
            const std::string start = "\"" + field + "\" is \"" + value + "\", ";
            if (!known) {
                bad.push_back(start + (pad ? "not a gamepad button (A, B, X, Y, Start, Back)" : "not a key name") +
                              ": using " + fallback[i]);
            } else if (const Reserved* r = reservedFor(a, *known, pad)) {
                bad.push_back(start + "which " + std::string(r->why) + ": using " + fallback[i]);
            } else {
                slots[i] = *known;
            }
        }
        if (problems) {
            for (const std::string& why : bad) problems->push_back(fileOf(*store) + ": " + why);
        }
        // Two actions on one key would work both at once: the whole device starts over.
        for (size_t i = 0; i < kActionCount; ++i) {
            // j reaches kActionCount when no later slot matches. A clash may involve a default:
            // with only key_parachute stored, as "B", it meets Boost's default B and all five keys
            // go back.
            size_t j = i + 1;
            while (j < kActionCount && slots[j] != slots[i]) ++j;
            if (j == kActionCount) continue;
            if (problems) {
                problems->push_back(fileOf(*store) + ": \"" + storeKey(pad, static_cast<Action>(i)) + "\" and \"" +
                                    storeKey(pad, static_cast<Action>(j)) + "\" are both \"" + slots[i] +
                                    "\": using the default " + (pad ? "gamepad buttons" : "keys"));
            }
            slots = fallback;
            break;
        }
    }
    return b;
}

// Stores the defaults too, so once settings are written, a later change to the default tables does
// not alter them.
void Bindings::write(SettingsStore& store) const {
    for (size_t i = 0; i < kActionCount; ++i) {
        store.set(storeKey(false, static_cast<Action>(i)), keys_[i]);
        store.set(storeKey(true, static_cast<Action>(i)), pads_[i]);
    }
}

}  // namespace ws
