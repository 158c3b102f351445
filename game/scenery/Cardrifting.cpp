/*
 * Exposes the drift settings and a method by name; the method's body is empty, so calling it
 * changes nothing.
 */
#include "game/scenery/Cardrifting.h"

#include "engine/core/TypeRegistry.h"

namespace ws {

void Cardrifting::Makecardrift() {}

void Cardrifting::registerType(TypeRegistry& registry) {
    registry.add<Cardrifting>("Cardrifting")
        .field("Movepoints", &Cardrifting::Movepoints)
        .field("Timetodrift", &Cardrifting::Timetodrift).positive(3600)
        .method("Makecardrift", &Cardrifting::Makecardrift);
}

}  // namespace ws
