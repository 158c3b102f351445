/*
 * At start, records the world positions of a parent's children, turns off their renderers and
 * hands the list to a single path tween.
 */
#include "game/scenery/Createmeshpath.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/tween/Tween.h"

namespace ws {

void Createmeshpath::onStart() {
    const auto& markers = parentobj->transform().children();
    // Sized beforehand because the loop writes by index, one slot per child.
    pos.assign(markers.size(), Vec3(0.0f));
    count = 0;
    for (Transform* marker : markers) {
        if (auto* r = marker->object().getComponent<MeshRenderer>()) r->setEnabled(false);
        pos[static_cast<size_t>(count)] = marker->position();
        ++count;
    }
    // Without children there is no path, so _obj is left alone.
    if (pos.empty()) return;

    // Not placed on the first marker: the curve starts where _obj stands.
    Tween::path(*_obj, pos, {.duration = kDuration, .ease = Ease::Linear});
}

void Createmeshpath::registerType(TypeRegistry& registry) {
    registry.add<Createmeshpath>("Createmeshpath")
        .field("parentobj", &Createmeshpath::parentobj)
        .field("pos", &Createmeshpath::pos)
        .field("_obj", &Createmeshpath::_obj);
}

}  // namespace ws
