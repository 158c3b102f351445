#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace ws {

// Local rotations of every bone about its own head, plus a move of the root,
// in the skeleton's model space. Bones at rest are unrotated (bind pose).
struct SkeletonPose {
    std::vector<Quat> rotations;
    Vec3 rootOffset{0.0f};

    static SkeletonPose rest(size_t bones);
    // Weighted normalised blend of rotations (each aligned with the first's
    // hemisphere) and offsets; weights need not sum to 1, all zero gives rest.
    static SkeletonPose blend(const std::vector<const SkeletonPose*>& poses, const std::vector<float>& weights);
    // Two poses, t clamped to [0, 1].
    static SkeletonPose mix(const SkeletonPose& a, const SkeletonPose& b, float t);
};

// A bone tree whose parents come before their children.
class Skeleton {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        Vec3 head{0.0f};  // rest position in model space
    };

    // Returns the new bone's index; the parent must already exist (or be -1).
    int add(std::string name, int parent, const Vec3& head);
    int find(std::string_view name) const;  // -1 when absent
    size_t size() const { return bones_.size(); }
    const Bone& bone(size_t i) const { return bones_[i]; }

    // Skin matrices: each carries a rest-space point of its bone to the posed model space.
    void skin(const SkeletonPose& pose, std::vector<Mat4>& out) const;

private:
    std::vector<Bone> bones_;
};

}  // namespace ws
