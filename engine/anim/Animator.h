#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimController.h"
#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

// Runs an animation controller on its object: advances it every frame on
// scaled time and calls each event's method on every component of the object
// that has it. Disabling the component freezes the controller; its
// parameters still read and write.
class Animator : public Component {
public:
    // Content field "controller": a file in content/anim.
    std::string controllerFile;

    // Loads `file` now (replacing any controller running); false when it fails.
    bool setController(const std::string& file);
    // Why the controller file cannot run (none named, missing, broken), or "". Parses it
    // once for the run: content that names a broken controller is refused when it loads.
    std::string controllerProblem() const;
    // The running controller, loading it on first use; null when it cannot load.
    AnimController* controller();

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    std::string stateName();
    float normalizedTime();
    // The pose to draw; empty when no controller runs.
    const Pose& pose();

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void registerType(TypeRegistry& registry);

private:
    bool load();
    void reportMissingMethods() const;
    void fire(const FiredAnimEvent& event);

    std::optional<AnimController> controller_;
    std::string loadedFile_;
    bool attempted_ = false;
};

}  // namespace ws
