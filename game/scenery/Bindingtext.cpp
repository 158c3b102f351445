/*
 * Refills the object's Text from Format when enabled and again at each update.
 */
#include "game/scenery/Bindingtext.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/state/Controls.h"

namespace ws {

void Bindingtext::apply() {
    auto* text = object().getComponent<ui::Text>();
    // An empty Format leaves the text as it stands.
    if (!text || Format.empty()) return;
    // Without a Controls service a default-made Bindings fills in the names.
    const Controls* controls = engine().services().get<Controls>();
    text->text = (controls ? controls->bindings() : Bindings{}).fill(Format, Pad);
}

void Bindingtext::registerType(TypeRegistry& registry) {
    registry.add<Bindingtext>("Bindingtext").field("Format", &Bindingtext::Format).field("Pad", &Bindingtext::Pad);
}

}  // namespace ws
