/*
 * Builds poses as lists of names and weights. Blending scales both lists, joins them and leaves
 * merging and rescaling to weighted().
 */
#include "engine/anim/Pose.h"

#include <algorithm>
#include <map>

namespace ws {

Pose Pose::single(std::string name) {
    Pose p;
    p.weights_.push_back({std::move(name), 1.0f});
    return p;
}

Pose Pose::weighted(std::vector<PoseWeight> weights) {
    // The map adds up duplicate names and yields them sorted. Crouch 1 and leap 3 come out as 0.25
    // and 0.75.
    std::map<std::string, float> merged;
    float sum = 0.0f;
    for (auto& w : weights) {
        if (w.weight <= 0.0f) continue;
        merged[w.name] += w.weight;
        sum += w.weight;
    }
    Pose p;
    if (sum <= 0.0f) return p;
    for (auto& [name, w] : merged) p.weights_.push_back({name, w / sum});
    return p;
}

Pose Pose::blend(const Pose& from, const Pose& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    std::vector<PoseWeight> all;
    for (const auto& w : from.weights_) all.push_back({w.name, w.weight * (1.0f - t)});
    for (const auto& w : to.weights_) all.push_back({w.name, w.weight * t});
    // An empty side adds nothing, so strictly between 0 and 1 the other pose returns at full
    // weight.
    return weighted(std::move(all));
}

float Pose::weight(std::string_view name) const {
    for (const auto& w : weights_)
        if (w.name == name) return w.weight;
    return 0.0f;
}

}  // namespace ws
