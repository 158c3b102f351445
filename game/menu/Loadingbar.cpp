/*
 * Adds up frame time and turns it into the fill of the ui::Image on its own object, redrawn at
 * start and on each update.
 */
#include "game/menu/Loadingbar.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace ws {

void Loadingbar::onUpdate() {
    elapsed += engine().time().deltaTime();
    show();
}

void Loadingbar::show() {
    auto* bar = object().getComponent<ui::Image>();
    if (!bar) return;
    // Zero or negative Seconds counts as finished, which also avoids the division. From 0, To 0.5,
    // Seconds 2 and elapsed 1 give a fill of 0.25.
    const float done = Seconds > 0.0f ? std::clamp(elapsed / Seconds, 0.0f, 1.0f) : 1.0f;
    bar->setFillAmount(From + (To - From) * done);
}

void Loadingbar::registerType(TypeRegistry& registry) {
    registry.add<Loadingbar>("Loadingbar")
        .field("From", &Loadingbar::From)
        .field("To", &Loadingbar::To)
        .field("Seconds", &Loadingbar::Seconds);
}

}  // namespace ws
