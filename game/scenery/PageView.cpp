#include "game/scenery/PageView.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

void PageView::onEnable() { Viewobj->setActive(true); }

void PageView::onDisable() {
    // When the scene is unloaded the view may already be gone.
    if (Viewobj) Viewobj->setActive(false);
}

void PageView::registerType(TypeRegistry& registry) {
    registry.add<PageView>("PageView").field("Viewobj", &PageView::Viewobj);
}

}  // namespace ws
