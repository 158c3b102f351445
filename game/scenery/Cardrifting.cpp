#include "game/scenery/Cardrifting.h"

namespace ws {

void Cardrifting::Makecardrift() {}

}  // namespace ws
