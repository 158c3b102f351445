/*
 * Runs the controls page: buttons that step the steering settings and cells that rebind a key or
 * gamepad button. A setting button changes a copy of the settings, stores it through the Controls
 * service, clicks and redraws the labels from the stored values. Rebinding spans several frames:
 * listen opens a wait, onUpdate looks for a press and passes it to Controls, and finish closes the
 * wait and shows the result. Two frame numbers, waitFrame_ and settledFrame_, keep a single press
 * from both starting and ending a wait, or from ending one and starting the next.
 */
#include "game/menu/Controlspage.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/Text.h"
#include "game/audio/Soundmanager.h"
#include "game/state/Controls.h"

namespace ws {
namespace {

// The steps each setting button goes through.
constexpr float kSensitivities[] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f};
struct Named {
    float value;
    const char* name;
};
// Only the value is stored; the name is looked up again from it for the label, so the values must
// stay distinct.
constexpr Named kCurves[] = {{1.0f, "LINEAR"}, {1.5f, "SOFT CENTRE"}, {2.0f, "SOFTER CENTRE"}, {0.7f, "QUICK"}};
constexpr float kStickSizes[] = {0.75f, 1.0f, 1.25f, 1.5f};
struct Place {
    Vec2 offset;
    const char* name;
};
constexpr Place kPlaces[] = {{{0, 0}, "CORNER"}, {{160, 0}, "INWARD"}, {{0, 140}, "RAISED"}, {{160, 140}, "INWARD, RAISED"}};
constexpr float kDeadZones[] = {0.0f, 0.05f, 0.1f, 0.2f, 0.3f};
// The order must match the GamepadButton enum, because onUpdate casts an index into this table to
// that type.
constexpr const char* kPadNames[] = {"A", "B", "X", "Y", "Start", "Back"};

// The tolerance absorbs float error and is far below the smallest gap between two steps, 0.05 in
// the dead zones, so a value cannot match two of them.
bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

// The step after `current` (the first when it is none of them).
template <class T, size_t N, class Value>
size_t nextIndex(const T (&steps)[N], Value value) {
    // The modulo wraps the last step to the first: a sensitivity of 2.0 is index 5 of 6, so the
    // next is (5 + 1) % 6 = 0, which is 0.5. A stored 0.9 matches no step and also leads to 0.5.
    for (size_t i = 0; i < N; ++i) {
        if (value(steps[i])) return (i + 1) % N;
    }
    return 0;
}

// Changes ASCII letters only and leaves other bytes as they are, so multi-byte characters come
// through intact.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Rounds instead of truncating, so a float just below a whole percentage does not show one less.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

std::string decimal(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// A label may be left unset, in which case its line is simply not shown.
void show(const Ref<ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void Controlspage::onEnable() {
    // The card's own line (how to change a key) until a bind says what it did.
    if (_Messagelabel) {
        // Saved once only: at a later activation the label may hold the message of the last bind
        // instead of the hint.
        if (!hint_) hint_ = _Messagelabel->text;
        _Messagelabel->text = *hint_;
    }
    // Drops a wait left over from the last time the page was open, so the next press is not taken
    // as a binding.
    waiting_.reset();
    if (_Listenpanel) _Listenpanel->setActive(false);
    Showcontrols();
}

void Controlspage::click() {
    if (_Soundmanager) _Soundmanager->Clicksound();
}

void Controlspage::Showcontrols() {
    // Read afresh at each call, so the labels show what is stored and not what a button meant to
    // set.
    const ControlSettings s = Controls::steeringOf(engine());
    show(_Sensitivitylabel, "SENSITIVITY: " + decimal(s.sensitivity));
    // Stays as the text when the stored curve is none of the named steps: 1.2 shows as "x1.20".
    std::string curve = "x" + decimal(s.curve);
    for (const Named& c : kCurves) {
        if (near(c.value, s.curve)) curve = c.name;
    }
    show(_Curvelabel, "CURVE: " + curve);
    show(_Invertlabel, std::string("INVERT DIVE: ") + (s.invertDive ? "ON" : "OFF"));
    show(_Sticksizelabel, "STICK SIZE: " + percent(s.stickSize));
    // Kept when the stored offset matches no listed place in both x and y.
    std::string place = "CUSTOM";
    for (const Place& p : kPlaces) {
        if (near(p.offset.x, s.stickOffset.x) && near(p.offset.y, s.stickOffset.y)) place = p.name;
    }
    show(_Stickplacelabel, "STICK PLACE: " + place);
    show(_Deadzonelabel, "DEAD ZONE: " + percent(s.deadZone));
    show(_Stickmodelabel, std::string("STICK: ") + (s.floating ? "FLOATING" : "FIXED"));
}

namespace {
// Changes one steering setting and stores it.
template <class Change>
void change(Engine& engine, Change&& how) {
    // Edits a copy and hands it back whole, so the settings that were not touched keep their
    // values. Without a Controls service nothing changes, and the caller still clicks and redraws.
    Controls* controls = engine.services().get<Controls>();
    if (!controls) return;
    ControlSettings s = controls->steering();
    how(s);
    controls->setSteering(s);
}
}  // namespace

void Controlspage::Sensitivitynext() {
    change(engine(), [](ControlSettings& s) {
        // The lambda compares each step with the current value before the assignment replaces it:
        // 1.0 becomes 1.25.
        s.sensitivity = kSensitivities[nextIndex(kSensitivities, [&](float v) { return near(v, s.sensitivity); })];
    });
    click();
    Showcontrols();
}

void Controlspage::Curvenext() {
    change(engine(), [](ControlSettings& s) {
        s.curve = kCurves[nextIndex(kCurves, [&](const Named& c) { return near(c.value, s.curve); })].value;
    });
    click();
    Showcontrols();
}

void Controlspage::Invertdivetoggle() {
    change(engine(), [](ControlSettings& s) { s.invertDive = !s.invertDive; });
    click();
    Showcontrols();
}

void Controlspage::Sticksizenext() {
    change(engine(), [](ControlSettings& s) {
        s.stickSize = kStickSizes[nextIndex(kStickSizes, [&](float v) { return near(v, s.stickSize); })];
    });
    click();
    Showcontrols();
}

void Controlspage::Stickplacenext() {
    change(engine(), [](ControlSettings& s) {
        // Both coordinates must match, as {160, 0} and {160, 140} differ only in y. After the last
        // place the cycle returns to the corner.
        s.stickOffset = kPlaces[nextIndex(kPlaces, [&](const Place& p) {
                                    return near(p.offset.x, s.stickOffset.x) && near(p.offset.y, s.stickOffset.y);
                                })].offset;
    });
    click();
    Showcontrols();
}

void Controlspage::Deadzonenext() {
    change(engine(), [](ControlSettings& s) {
        s.deadZone = kDeadZones[nextIndex(kDeadZones, [&](float v) { return near(v, s.deadZone); })];
    });
    click();
    Showcontrols();
}

void Controlspage::Stickmodetoggle() {
    change(engine(), [](ControlSettings& s) { s.floating = !s.floating; });
    click();
    Showcontrols();
}

// action is the numeric value of an Action; listen checks its range before the cast.
void Controlspage::Listenkey(int action) { listen(action, false); }

void Controlspage::Listenpad(int action) { listen(action, true); }

void Controlspage::listen(int action, bool pad) {
    // The press that just bound a key may reach the cell's button too (Space or Return on the focus).
    if (engine().time().frameCount() == settledFrame_) return;
    if (action < 0 || action >= kActionCount) return;
    // Calling this during a wait replaces that wait, so only the last chosen action gets bound.
    waiting_ = Waiting{static_cast<Action>(action), pad};
    // onUpdate skips this frame, in which the press that opened the wait still counts as down.
    waitFrame_ = engine().time().frameCount();
    click();
    const std::string name = upper(Bindings::actionName(waiting_->action));
    show(_Listenlabel, (pad ? "PRESS A GAMEPAD BUTTON FOR " : "PRESS A KEY FOR ") + name + "\n(ESCAPE CANCELS)");
    if (_Listenpanel) _Listenpanel->setActive(true);
}

void Controlspage::Cancellisten() {
    if (waiting_) {
        // Nothing was rebound, so the message names the binding still in force, with "PAD " in
        // front for a gamepad button. It is built before finish clears waiting_.
        const Bindings b = Controls::bindingsOf(engine());
        const Action a = waiting_->action;
        finish(upper(Bindings::actionName(a)) + " STAYS ON " + (waiting_->pad ? "PAD " : "") +
               upper(waiting_->pad ? b.pad(a) : b.key(a)));
    } else if (_Listenpanel) {
        _Listenpanel->setActive(false);
    }
}

// Common end of a bind and a cancel. Recording the frame makes listen ignore a button press that
// arrives in the same frame, which would reopen the panel at once.
void Controlspage::finish(const std::string& message) {
    waiting_.reset();
    settledFrame_ = engine().time().frameCount();
    if (_Listenpanel) _Listenpanel->setActive(false);
    show(_Messagelabel, message);
    Showcontrols();
}

void Controlspage::onUpdate() {
    // The press that started the wait (Return on the cell) is not the new key.
    if (!waiting_ || engine().time().frameCount() == waitFrame_) return;
    const Input* in = engine().services().get<Input>();
    Controls* controls = engine().services().get<Controls>();
    // Without either service the wait stays open until it is cancelled or the page is activated
    // again.
    if (!in || !controls) return;
    std::optional<Bindings::Change> change;
    if (waiting_->pad) {
        // The loop ends at the first press that yields a change, so of several buttons pressed in
        // one frame the lowest index wins; the key loop below works the same way.
        for (size_t i = 0; i < std::size(kPadNames) && !change; ++i) {
            if (in->buttonDown(static_cast<GamepadButton>(i))) change = controls->bindPad(waiting_->action, kPadNames[i]);
        }
    } else {
        for (int i = 0; i < KeyNames::count() && !change; ++i) {
            const std::string_view key = KeyNames::name(i);
            // Escape is the cancel button's, on the panel.
            if (key != "Escape" && in->keyDown(key)) change = controls->bindKey(waiting_->action, key);
        }
    }
    // No change yet, so the panel stays up and the next frame looks again.
    if (!change) return;
    click();
    // A swap says two things: one line each, to fit under the card.
    std::string message = upper(change->message);
    // Only the first separator becomes a line break, so "ONE; TWO" turns into two lines.
    if (size_t at = message.find("; "); at != std::string::npos) message.replace(at, 2, "\n");
    finish(message);
}

// The quoted names are what content and calls by name use, so renaming one here means renaming it
// there too.
void Controlspage::registerType(TypeRegistry& registry) {
    registry.add<Controlspage>("Controlspage")
        .field("_Sensitivitylabel", &Controlspage::_Sensitivitylabel)
        .field("_Curvelabel", &Controlspage::_Curvelabel)
        .field("_Invertlabel", &Controlspage::_Invertlabel)
        .field("_Sticksizelabel", &Controlspage::_Sticksizelabel)
        .field("_Stickplacelabel", &Controlspage::_Stickplacelabel)
        .field("_Deadzonelabel", &Controlspage::_Deadzonelabel)
        .field("_Stickmodelabel", &Controlspage::_Stickmodelabel)
        .field("_Messagelabel", &Controlspage::_Messagelabel)
        .field("_Listenpanel", &Controlspage::_Listenpanel)
        .field("_Listenlabel", &Controlspage::_Listenlabel)
        .field("_Soundmanager", &Controlspage::_Soundmanager)
        .method("Sensitivitynext", &Controlspage::Sensitivitynext)
        .method("Curvenext", &Controlspage::Curvenext)
        .method("Invertdivetoggle", &Controlspage::Invertdivetoggle)
        .method("Sticksizenext", &Controlspage::Sticksizenext)
        .method("Stickplacenext", &Controlspage::Stickplacenext)
        .method("Deadzonenext", &Controlspage::Deadzonenext)
        .method("Stickmodetoggle", &Controlspage::Stickmodetoggle)
        .method("Listenkey", &Controlspage::Listenkey)
        .method("Listenpad", &Controlspage::Listenpad)
        .method("Cancellisten", &Controlspage::Cancellisten)
        .method("Listenpanelpressed", &Controlspage::Listenpanelpressed)
        .method("Showcontrols", &Controlspage::Showcontrols);
}

}  // namespace ws
