#pragma once
#include <nlohmann/json.hpp>

namespace ws {

// Headless runs draw nothing, so objects drawn only near the camera (a mesh whose
// material has a _DrawDistance, or a GrassField; nothing else on the object) need not be
// built at all.
// This takes them out of a scene's JSON; it returns how many it took out.
// An object with children, a tag or any other component stays.
int dropNearOnlyDecor(nlohmann::json& scene);

}  // namespace ws
