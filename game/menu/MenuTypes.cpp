#include "game/menu/MenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/menu/Dummymenu.h"
#include "game/menu/Menupage.h"
#include "game/menu/Premenu.h"
#include "game/menu/QuitPage.h"
#include "game/menu/XMLMenu.h"

namespace ws {

void registerMenuTypes(TypeRegistry& registry) {
    registry.add<Menupage>("Menupage");
    registry.add<XMLMenu>("XMLMenu");
    registry.add<QuitPage>("QuitPage");
    registry.add<Premenu>("Premenu").method("Loadlevlnow", &Premenu::Loadlevlnow);
    registry.add<Dummymenu>("Dummymenu")
        .field("Loadingset", &Dummymenu::Loadingset)
        .method("Selectedlevel", &Dummymenu::Selectedlevel);
}

}  // namespace ws
