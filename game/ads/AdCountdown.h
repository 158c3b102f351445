#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;
namespace ui {
class Text;
}

// Counts a rewarded card down in real time, so a paused game does not hold the ad;
// shows the whole seconds left and calls onDone once at zero.
class AdCountdown : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    float remaining = 5.0f;
    Ref<ui::Text> label;
    std::function<void()> onDone;

    void onStart() override { show(); }
    void onUpdate() override;

private:
    void show();
    bool done_ = false;
};

}  // namespace ws
