/*
 * Lets keys and gamepad buttons click the UI object they sit on. onCreate merges the fixed names
 * with the player's bindings into lookup lists; each update then asks pressedNow for a fresh
 * press, tests reachable and clicks through the UiSystem. A static record of the frame's used
 * presses is shared by all shortcuts, so a press that worked one button is passed over by the
 * others. answers lets a caller find out whether a shortcut claims a press.
 */
#include "game/scenery/KeyShortcut.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/state/Controls.h"

namespace ws {

namespace {

// pressedNow indexes this table with a GamepadButton's value, so the rows must keep the order of
// the enum.
constexpr std::pair<std::string_view, GamepadButton> kPadNames[] = {
    {"A", GamepadButton::A},         {"B", GamepadButton::B},         {"X", GamepadButton::X},
    {"Y", GamepadButton::Y},         {"Start", GamepadButton::Start}, {"Back", GamepadButton::Back},
};

Transform* hitTransform(Object* hit) { return hit ? &hit->transform() : nullptr; }

// Depth first, ending at the first match. An inactive object rules out its whole subtree, and
// reachable is tested last because it needs a hit test.
void collect(Object& o, std::string_view key, bool& found) {
    if (found || !o.activeInHierarchy()) return;
    if (auto* s = o.getComponent<KeyShortcut>(); s && s->enabled() && s->takes(key) && s->reachable()) {
        found = true;
        return;
    }
    for (Transform* child : o.transform().children()) collect(child->object(), key, found);
}

}  // namespace

void KeyShortcut::onCreate() {
    const Bindings bindings = Controls::bindingsOf(engine());
    auto bound = [&](const std::vector<std::string>& actions, const char* field, bool pad) {
        std::vector<std::string> names;
        for (const std::string& name : actions) {
            // An unknown action is logged and skipped; the rest of the list still counts.
            if (auto action = Bindings::findAction(name)) {
                names.push_back(pad ? bindings.pad(*action) : bindings.key(*action));
            } else {
                Log::error("KeyShortcut on '" + object().path() + "': " + field + " has no action \"" + name +
                           "\" (Boost, Parachute, Stunt, View, Pause)");
            }
        }
        return names;
    };
    keys_ = Keys;
    for (std::string& key : bound(Keyactions, "Keyactions", false)) keys_.push_back(std::move(key));
    // Looked up once: each frame polls them all. Unknown names are still asked by name,
    // so Input reports them as before.
    keyIndices_.clear();
    // Kept parallel to keys_, one entry per name, because pressedNow reads both with the same
    // index.
    for (const std::string& key : keys_) keyIndices_.push_back(KeyNames::find(key).value_or(-1));
    std::vector<std::string> padNames = Padbuttons;
    for (std::string& button : bound(Padactions, "Padactions", true)) padNames.push_back(std::move(button));

    pads_.clear();
    padNames_.clear();
    for (const std::string& name : padNames) {
        auto it = std::find_if(std::begin(kPadNames), std::end(kPadNames), [&](const auto& p) { return p.first == name; });
        if (it == std::end(kPadNames)) {
            Log::error("KeyShortcut on '" + object().path() + "': Padbuttons has no gamepad button \"" + name +
                       "\" (A, B, X, Y, Start, Back)");
            continue;
        }
        pads_.push_back(static_cast<int>(it->second));
        padNames_.push_back(name);
    }
}

std::string KeyShortcut::pressedNow() const {
    const Input* in = engine().services().get<Input>();
    if (!in) return {};
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const std::string& key = keys_[i];
        const bool down = i < keyIndices_.size() && keyIndices_[i] >= 0 ? in->keyDown(keyIndices_[i]) : in->keyDown(key);
        // A press already used is passed over and the search goes on, so a second key pressed in
        // the same frame can still work.
        if (down && !taken(engine(), key)) return key;
    }
    for (int pad : pads_) {
        if (!in->buttonDown(static_cast<GamepadButton>(pad))) continue;
        // The prefix keeps the gamepad's A apart from the keyboard's A in the shared record.
        std::string name = "pad " + std::string(kPadNames[pad].first);
        if (!taken(engine(), name)) return name;
    }
    return {};
}

bool KeyShortcut::takes(std::string_view input) const {
    if (input.starts_with("pad ")) {
        return std::find(padNames_.begin(), padNames_.end(), input.substr(4)) != padNames_.end();
    }
    return std::find(keys_.begin(), keys_.end(), input) != keys_.end();
}

bool KeyShortcut::taken(Engine& engine, std::string_view input) {
    // Entries from an earlier frame fail the frame test, so the record needs no clearing between
    // frames.
    return tookFrame_ == engine.time().frameCount() && std::find(took_.begin(), took_.end(), input) != took_.end();
}

bool KeyShortcut::reachable() const {
    const Object& o = object();
    if (!o.activeInHierarchy()) return false;
    // A Button is optional: an object without one goes straight on to the hit test.
    if (const auto* button = o.getComponent<ui::Button>(); button && (!button->enabled() || !button->interactable())) {
        return false;
    }
    const auto* ui = engine().services().get<ui::UiSystem>();
    const auto frame = ui::UiLayout::frameOf(o);
    if (!ui || !frame) return false;
    // What a tap at its centre would land on: itself or one of its own parts.
    for (Transform* t = hitTransform(ui->hitTest(frame->screenRect().center())); t; t = t->parent()) {
        if (&t->object() == &o) return true;
    }
    return false;
}

void KeyShortcut::onUpdate() {
    const std::string input = pressedNow();
    // An unreachable shortcut returns before recording anything, which leaves the press free for
    // another one with the same key.
    if (input.empty() || !reachable()) return;
    const long long frame = engine().time().frameCount();
    if (tookFrame_ != frame) took_.clear();
    tookFrame_ = frame;
    // Recorded before the click, so code run by the click already sees the press as used.
    took_.push_back(input);
    if (auto* ui = engine().services().get<ui::UiSystem>()) ui->click(object().path());
}

bool KeyShortcut::answers(Engine& engine, std::string_view key) {
    // Asked first because the click may have hidden the button that used the press, and the search
    // below would then miss it.
    if (taken(engine, key)) return true;
    bool found = false;
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (Object* root : scene->roots()) collect(*root, key, found);
    }
    return found;
}

void KeyShortcut::registerType(TypeRegistry& registry) {
    registry.add<KeyShortcut>("KeyShortcut")
        .field("Keys", &KeyShortcut::Keys)
        .field("Padbuttons", &KeyShortcut::Padbuttons)
        .field("Keyactions", &KeyShortcut::Keyactions)
        .field("Padactions", &KeyShortcut::Padactions);
}

}  // namespace ws
