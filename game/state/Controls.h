#pragma once
#include <memory>

#include "game/state/Bindings.h"
#include "game/state/ControlSettings.h"

namespace ws {

class Engine;
class SettingsStore;

// The service that holds the player's steering settings and bindings, read once
// from the settings store (a bad entry is logged with its file and field and keeps
// its default) and written back on every change. The flight reads it at level start.
class Controls {
public:
    // Without a store nothing is kept between runs.
    explicit Controls(SettingsStore* store);

    const ControlSettings& steering() const { return steering_; }
    const Bindings& bindings() const { return bindings_; }
    void setSteering(const ControlSettings& steering);
    Bindings::Change bindKey(Action action, std::string_view key);
    Bindings::Change bindPad(Action action, std::string_view button);

    // The engine's service, or the defaults when it has none.
    static ControlSettings steeringOf(Engine& engine);
    static Bindings bindingsOf(Engine& engine);

private:
    Bindings::Change keep(Bindings::Change change);
    SettingsStore* store_;
    ControlSettings steering_;
    Bindings bindings_;
};

}  // namespace ws
