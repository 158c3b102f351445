#include "engine/anim/AnimControllerDef.h"

namespace ws {

std::optional<int> AnimControllerDef::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> AnimControllerDef::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace ws
