/*
 * Prunes a scene's JSON in place: dropFrom() walks the object lists depth first, nearOnly() judges
 * an entry by its keys, and drawnOnlyNear() judges its components. An entry goes only when every
 * key and every component passes.
 */
#include "tools/headlessscenes/NearOnlyDecor.h"

#include <algorithm>
#include <string_view>

namespace ws {
namespace {

using json = nlohmann::json;

bool drawnOnlyNear(const json& component) {
    if (!component.is_object()) return false;
    const std::string type = component.value("type", std::string());
    if (type == "GrassField") return true;  // drawn only, near by
    if (type != "MeshRenderer") return false;
    const auto material = component.find("material");
    if (material == component.end() || !material->is_object()) return false;
    const auto floats = material->find("floats");
    if (floats == material->end() || !floats->is_object()) return false;
    const auto reach = floats->find("_DrawDistance");
    // A distance of 0 or less, or one that is not a number, sets no limit, so the mesh stays.
    return reach != floats->end() && reach->is_number() && reach->get<double>() > 0;
}

bool nearOnly(const json& entry) {
    if (!entry.is_object()) return false;
    // Keys that leave nothing behind once the object is gone; any other (a tag, a
    // prefab, children) keeps it.
    static constexpr std::string_view kPlain[] = {"name", "layer", "position", "euler", "scale", "active", "components"};
    for (const auto& [key, value] : entry.items()) {
        if (std::find(std::begin(kPlain), std::end(kPlain), key) == std::end(kPlain)) return false;
    }
    const auto components = entry.find("components");
    // all_of is true for an empty array, so without the empty() test an object with no components
    // would be dropped.
    if (components == entry.end() || !components->is_array() || components->empty()) return false;
    return std::all_of(components->begin(), components->end(), drawnOnlyNear);
}

int dropFrom(json& list) {
    if (!list.is_array()) return 0;
    int dropped = 0;
    json kept = json::array();
    for (auto& entry : list) {
        if (nearOnly(entry)) {
            ++dropped;
            continue;
        }
        if (entry.is_object()) {
            // A parent stays even when all its children go: with two grass children it keeps an
            // empty list and adds 2 to the count.
            if (auto children = entry.find("children"); children != entry.end()) dropped += dropFrom(*children);
        }
        // Children are pruned before this move, which empties the entry in the old list; the list
        // is replaced after the loop.
        kept.push_back(std::move(entry));
    }
    list = std::move(kept);
    return dropped;
}

}  // namespace

int dropNearOnlyDecor(json& scene) {
    if (!scene.is_object()) return 0;
    const auto objects = scene.find("objects");
    return objects == scene.end() ? 0 : dropFrom(*objects);
}

}  // namespace ws
