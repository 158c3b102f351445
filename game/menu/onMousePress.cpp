/*
 * Answers the quit dialog according to the exact name of the pressed object. UI pointer events and
 * direct calls both end in pressed(), which reaches the dialog through QuitPage::obj and only logs
 * when that is null.
 */
#include "game/menu/onMousePress.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/menu/QuitPage.h"

namespace ws {

void onMousePress::onPointerDown(const ui::PointerEventData&) { pressed(); }

void onMousePress::pressed() {
    GameObj = &object();
    const std::string& name = GameObj->name();
    if (name == "Exit_Yes") {
        Log::info("Exit_Yes...");
        if (QuitPage::obj) QuitPage::obj->QuitGame();
    } else if (name == "Exit_No") {
        Log::info("Exit_No...");
        if (QuitPage::obj) QuitPage::obj->HideQuitPage();
    }
}

void onMousePress::registerType(TypeRegistry& registry) {
    registry.add<onMousePress>("onMousePress");
}

}  // namespace ws
