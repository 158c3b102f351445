#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {
namespace ui {
class Text;
}

// Counts a rewarded card down in real time, so a paused game does not hold the ad;
// shows the whole seconds left and calls onDone once at zero.
class AdCountdown : public Component {
public:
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
