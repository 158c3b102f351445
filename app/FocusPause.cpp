/*
 * Pauses the level through the HUD when the window loses focus or the app enters the background.
 * The overload that takes an engine runs the plain one first, so the pause is asked for before the
 * progress store is flushed.
 */
#include "app/FocusPause.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/level/UIcontrol.h"

namespace ws {

void FocusPause::onEvent(const PlatformEvent& event) {
    const auto* focus = std::get_if<WindowFocus>(&event);
    const auto* background = std::get_if<AppBackground>(&event);
    const bool leaving = (focus && !focus->focused) || (background && background->entering);
    if (leaving && UIcontrol::obj) UIcontrol::obj->Pausenow();
}

void FocusPause::onEvent(const PlatformEvent& event, Engine& engine) {
    onEvent(event);
    const auto* background = std::get_if<AppBackground>(&event);
    // Losing focus alone ends here: only entering the background flushes.
    if (!background || !background->entering) return;
    PrefStore* store = engine.services().get<PrefStore>();
    if (store && !store->flush()) Log::warning("progress: the app went into the background with progress unsaved");
}

}  // namespace ws
