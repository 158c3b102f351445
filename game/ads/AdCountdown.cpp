/*
 * Each frame takes the unscaled frame time off the remaining seconds and refreshes the label, then
 * sets done_ before calling onDone.
 */
#include "game/ads/AdCountdown.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace ws {

void AdCountdown::onUpdate() {
    if (done_) return;
    remaining -= engine().time().unscaledDeltaTime();
    show();
    if (remaining > 1e-4f) return;
    done_ = true;
    if (onDone) onDone();
}

void AdCountdown::show() {
    if (!label) return;
    // The end test uses the same 1e-4 tolerance, so 3.00005 reads 3, not 4.
    int seconds = static_cast<int>(std::ceil(std::max(0.0f, remaining) - 1e-4f));
    label->text = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned";
}

void AdCountdown::registerType(TypeRegistry& registry) {
    registry.add<AdCountdown>("AdCountdown").field("remaining", &AdCountdown::remaining);
}

}  // namespace ws
