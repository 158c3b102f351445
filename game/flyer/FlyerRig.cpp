/*
 * Builds the flyer's bone tree on the first call and returns that same skeleton from then on.
 * Bones must be added in the order of rig::Bone, because its values serve as parent indices here
 * and as palette indices in Flyermodel.
 */
#include "game/flyer/FlyerRig.h"

namespace ws::rig {

const Skeleton& skeleton() {
    static const Skeleton s = [] {
        Skeleton k;
        k.add("pelvis", -1, {0, 0.95f, 0});
        k.add("spine", Pelvis, {0, 1.10f, 0});
        k.add("chest", Spine, {0, 1.28f, 0});
        k.add("neck", Chest, {0, 1.50f, 0});
        k.add("head", Neck, {0, 1.58f, 0});
        // Left (-1) goes first to match the enum; its upper arm joint lands at x = -0.19.
        for (float side : {-1.0f, 1.0f}) {
            const int upper = k.add(side < 0 ? "l_upperarm" : "r_upperarm", Chest, {0.19f * side, 1.45f, 0});
            const int fore = k.add(side < 0 ? "l_forearm" : "r_forearm", upper, {0.47f * side, 1.45f, 0});
            k.add(side < 0 ? "l_hand" : "r_hand", fore, {0.72f * side, 1.45f, 0});
        }
        for (float side : {-1.0f, 1.0f}) {
            const int thigh = k.add(side < 0 ? "l_thigh" : "r_thigh", Pelvis, {0.1f * side, 0.92f, 0});
            const int shin = k.add(side < 0 ? "l_shin" : "r_shin", thigh, {0.1f * side, 0.5f, 0});
            k.add(side < 0 ? "l_foot" : "r_foot", shin, {0.1f * side, 0.09f, 0});
        }
        return k;
    }();
    return s;
}

}  // namespace ws::rig
