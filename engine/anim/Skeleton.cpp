/*
 * Blends bone rotations and root moves into one pose, and turns a pose into one matrix per bone.
 * skin() walks the bones in index order and builds each child on its parent's finished matrix,
 * which is why add() refuses a parent index not yet in use. A pose may hold fewer rotations than
 * there are bones; the missing ones count as unrotated.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace ws {

SkeletonPose SkeletonPose::rest(size_t bones) {
    SkeletonPose p;
    p.rotations.assign(bones, math::identity());
    return p;
}

SkeletonPose SkeletonPose::blend(const std::vector<const SkeletonPose*>& poses, const std::vector<float>& weights) {
    size_t bones = 0;
    for (const SkeletonPose* p : poses) bones = std::max(bones, p->rotations.size());
    SkeletonPose out = rest(bones);
    float total = 0.0f;
    for (size_t k = 0; k < poses.size() && k < weights.size(); ++k) total += std::max(weights[k], 0.0f);
    // Also covers an empty list, and keeps the divisions by total below from dividing by zero.
    if (total <= 0.0f) return out;
    for (size_t b = 0; b < bones; ++b) {
        glm::vec4 sum(0.0f);
        glm::vec4 first(0.0f);
        bool haveFirst = false;
        for (size_t k = 0; k < poses.size() && k < weights.size(); ++k) {
            const float w = std::max(weights[k], 0.0f) / total;
            if (w <= 0.0f) continue;
            const Quat q = b < poses[k]->rotations.size() ? poses[k]->rotations[b] : math::identity();
            glm::vec4 v(q.x, q.y, q.z, q.w);
            if (!haveFirst) {
                first = v;
                haveFirst = true;
            } else if (glm::dot(v, first) < 0.0f) {
                // q and -q are the same rotation but would cancel when added, so the sign is
                // flipped to match the first pose that has weight.
                v = -v;
            }
            sum += v * w;
        }
        const float len = glm::length(sum);
        // Scales the sum back to unit length; Quat takes w first, while the vec4 holds it last. A
        // sum near zero has no usable direction and falls back to no rotation.
        out.rotations[b] = len > 1e-6f ? Quat(sum.w / len, sum.x / len, sum.y / len, sum.z / len) : math::identity();
    }
    // Offsets use the same shares as the rotations: weights 1 and 3 count as 0.25 and 0.75,
    // negative ones as 0.
    for (size_t k = 0; k < poses.size() && k < weights.size(); ++k)
        out.rootOffset += poses[k]->rootOffset * (std::max(weights[k], 0.0f) / total);
    return out;
}

SkeletonPose SkeletonPose::mix(const SkeletonPose& a, const SkeletonPose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return blend({&a, &b}, {1.0f - t, t});
}

int Skeleton::add(std::string name, int parent, const Vec3& head) {
    // An index equal to the size would make the bone its own parent, so it is refused too.
    if (parent >= static_cast<int>(bones_.size())) throw std::invalid_argument("bone '" + name + "': parent comes later");
    bones_.push_back({std::move(name), parent, head});
    return static_cast<int>(bones_.size()) - 1;
}

int Skeleton::find(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Skeleton::skin(const SkeletonPose& pose, std::vector<Mat4>& out) const {
    out.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        const Quat r = i < pose.rotations.size() ? pose.rotations[i] : math::identity();
        // About the bone's own head: in, rotate, out.
        const Mat4 local = glm::translate(Mat4(1.0f), b.head) * glm::mat4_cast(r) * glm::translate(Mat4(1.0f), -b.head);
        // Only root bones apply rootOffset; the others inherit it through their parent's matrix.
        out[i] = b.parent < 0 ? glm::translate(Mat4(1.0f), pose.rootOffset) * local : out[static_cast<size_t>(b.parent)] * local;
    }
}

}  // namespace ws
