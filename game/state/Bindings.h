#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class SettingsStore;

// The flight actions a player can put on other keys and gamepad buttons.
enum class Action { Boost, Parachute, Stunt, View, Pause };
inline constexpr int kActionCount = 5;

// Which key and which gamepad button work each action, kept in the settings store
// apart from progress ("key_boost": "B", "pad_boost": "A", ...). No two actions
// share a key or a button: binding one that another action holds swaps the two,
// and keys the game keeps for itself (steering, menus, the pause panel's own
// buttons) are refused.
class Bindings {
public:
    Bindings();  // the defaults

    static std::string_view actionName(Action action);  // "Boost"
    static std::optional<Action> findAction(std::string_view name);
    // The gamepad buttons there are: "A", "B", "X", "Y", "Start", "Back".
    static bool isPadButton(std::string_view name);

    const std::string& key(Action action) const { return keys_[index(action)]; }
    const std::string& pad(Action action) const { return pads_[index(action)]; }

    // What a bind did, in words for the player.
    struct Change {
        bool bound = false;  // false: refused, nothing changed
        std::optional<Action> swappedWith;
        std::string message;
    };
    Change bindKey(Action action, std::string_view key);
    Change bindPad(Action action, std::string_view button);

    // `format` with each "{Boost}" (any action's name) replaced by its key, or by its
    // gamepad button when `pad`; other text is kept.
    std::string fill(std::string_view format, bool pad) const;

    // A bad entry (an unknown key or button, or one that two actions share) leaves the
    // defaults for that device; each is described in `problems` (file and field).
    static Bindings read(const SettingsStore* store, std::vector<std::string>* problems = nullptr);
    void write(SettingsStore& store) const;

    bool operator==(const Bindings&) const = default;

private:
    static size_t index(Action a) { return static_cast<size_t>(a); }
    Change bind(std::array<std::string, kActionCount>& slots, Action action, std::string name, bool pad);
    std::array<std::string, kActionCount> keys_;
    std::array<std::string, kActionCount> pads_;
};

}  // namespace ws
