/*
 * Stores the parameters and states of a controller and finds their positions by name. The add
 * methods keep a name index in step with each list, and lookups use it only when the two sizes
 * match.
 */
#include "engine/anim/AnimControllerDef.h"

namespace ws {
namespace {

template <class List>
std::optional<int> find(const std::unordered_map<std::string, int>& index, const List& list, std::string_view name) {
    if (index.size() == list.size()) {
        auto it = index.find(std::string(name));
        // Two empty containers also match in size, and the lookup then finds nothing.
        if (it == index.end()) return std::nullopt;
        return it->second;
    }
    for (size_t i = 0; i < list.size(); ++i)  // filled in by hand (tests): no index
        if (list[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

void AnimControllerDef::addParameter(AnimParamDef p) {
    // The index entry comes first: size() is then the new element's position, and p.name has not
    // been moved away yet.
    parameterIndex_.emplace(p.name, static_cast<int>(parameters.size()));
    parameters.push_back(std::move(p));
}

void AnimControllerDef::addState(AnimStateDef s) {
    stateIndex_.emplace(s.name, static_cast<int>(states.size()));
    states.push_back(std::move(s));
}

std::optional<int> AnimControllerDef::findParameter(std::string_view name) const {
    return find(parameterIndex_, parameters, name);
}

std::optional<int> AnimControllerDef::findState(std::string_view name) const {
    return find(stateIndex_, states, name);
}

}  // namespace ws
