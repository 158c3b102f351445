#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/Bindings.h"

namespace ws {

class TypeRegistry;
class Object;
class Soundmanager;
namespace ui {
class Text;
}

// The settings page's controls: the steering settings as buttons that step
// through a few values each, and the controls card's key and gamepad cells, where
// a press asks for the new key or button. While it waits, a panel covers the page
// (so no other button takes the press) and Escape cancels; the outcome of every
// bind, a swap or a refusal, is spelled out under the card. Labels are optional.
class Controlspage : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<ui::Text> _Sensitivitylabel;
    Ref<ui::Text> _Curvelabel;
    Ref<ui::Text> _Invertlabel;
    Ref<ui::Text> _Sticksizelabel;
    Ref<ui::Text> _Stickplacelabel;
    Ref<ui::Text> _Deadzonelabel;
    Ref<ui::Text> _Stickmodelabel;
    Ref<ui::Text> _Messagelabel;
    Ref<Object> _Listenpanel;        // shown while a key or button is awaited
    Ref<ui::Text> _Listenlabel;      // on it: what is awaited
    Ref<Soundmanager> _Soundmanager;

    void onEnable() override;
    void onUpdate() override;

    void Sensitivitynext();
    void Curvenext();
    void Invertdivetoggle();
    void Sticksizenext();
    void Stickplacenext();
    void Deadzonenext();
    void Stickmodetoggle();
    // `action` is the index of an action (0 boost, 1 parachute, 2 stunt, 3 view, 4 pause).
    void Listenkey(int action);
    void Listenpad(int action);
    void Cancellisten();
    // The overlay's own click: a press of Return or Space while waiting lands here and does nothing.
    void Listenpanelpressed() {}
    void Showcontrols();

private:
    struct Waiting {
        Action action;
        bool pad;
    };
    void listen(int action, bool pad);
    void finish(const std::string& message);
    void click();
    std::optional<Waiting> waiting_;
    std::optional<std::string> hint_;
    long long settledFrame_ = -1;  // the frame a bind or a cancel ended the wait
    long long waitFrame_ = -1;     // the frame it began
};

}  // namespace ws
