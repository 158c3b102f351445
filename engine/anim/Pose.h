#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ws {

struct PoseWeight {
    std::string name;
    float weight = 0.0f;
};

// A character pose as weights of named poses (the renderer owns what each
// name looks like). Weights are kept sorted by name and sum to 1.
class Pose {
public:
    Pose() = default;
    static Pose single(std::string name);
    // Scales the weights to sum to 1; zero weights are dropped.
    static Pose weighted(std::vector<PoseWeight> weights);
    // `from` at t = 0 to `to` at t = 1; t is clamped to [0, 1].
    static Pose blend(const Pose& from, const Pose& to, float t);

    const std::vector<PoseWeight>& weights() const { return weights_; }
    float weight(std::string_view name) const;
    bool empty() const { return weights_.empty(); }

private:
    std::vector<PoseWeight> weights_;
};

}  // namespace ws
