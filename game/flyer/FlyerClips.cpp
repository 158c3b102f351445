/*
 * Builds the flyer's body poses from hand-written keys and blends them on demand. Small functions
 * each return one pose as joint angles in degrees, often by copying another pose and overwriting
 * parts of it; library() places them at phases from 0 to 1 in named clips, once, on first use.
 * sample() looks a clip up, picks the two keys around the phase, eases between their angles and
 * only then turns the result into bone rotations. No playback state is kept here, so the caller
 * supplies the phase.
 */
#include "game/flyer/FlyerClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "game/flyer/FlyerRig.h"

namespace ws::flyerclips {
namespace {

using namespace rig;

// Angles in degrees about the model's x, y, z (applied z, then x, then y).
struct Key {
    // Phase of this key in its clip; keys must stand in ascending order, since sample() walks them
    // from the front.
    float at = 0.0f;
    // All zero is the rest pose, so a pose function sets just the bones it moves.
    std::array<Vec3, Count> bones{};
    // Turns the whole body through the pelvis. It may reach a full 360 degrees, because sample()
    // blends the plain numbers.
    Vec3 root{0.0f};
    Vec3 offset{0.0f};
};

// Needs at least one key, as sample() reads the first unconditionally. A looping clip also needs
// equal first and last keys, or it would jump when the phase wraps.
struct Clip {
    bool loop = false;
    std::vector<Key> keys;
};

// Mirrors a left-side angle set to the right side (x stays, y and z flip).
Vec3 mirror(const Vec3& a) { return {a.x, -a.y, -a.z}; }

// Writes all six arm bones, so a pose built on another loses its forearm and hand angles where
// these arguments are left out. The arms stretch sideways at rest; a positive z on the left upper
// arm lowers it, as in stand() with 78, and a negative one raises it, as in hang() with -58.
void arms(Key& k, const Vec3& upper, const Vec3& fore = {}, const Vec3& hand = {}) {
    k.bones[LUpperarm] = upper;
    k.bones[RUpperarm] = mirror(upper);
    k.bones[LForearm] = fore;
    k.bones[RForearm] = mirror(fore);
    k.bones[LHand] = hand;
    k.bones[RHand] = mirror(hand);
}

void legs(Key& k, const Vec3& thigh, const Vec3& shin = {}, const Vec3& foot = {}) {
    k.bones[LThigh] = thigh;
    k.bones[RThigh] = mirror(thigh);
    k.bones[LShin] = shin;
    k.bones[RShin] = mirror(shin);
    k.bones[LFoot] = foot;
    k.bones[RFoot] = mirror(foot);
}

Key at(float t, Key k) {
    k.at = t;
    return k;
}

// --- Key poses ---

Key spread() {
    Key k;
    arms(k, {0, 8, -4}, {0, 4, 0});
    legs(k, {0, 0, -13}, {4, 0, 0}, {60, 0, 0});  // feet pointed back
    k.bones[Neck] = {-28, 0, 0};                    // looking ahead in flight
    return k;
}

Key glideBreath() {
    Key k = spread();
    arms(k, {0, 8, -8}, {0, 4, -3});
    legs(k, {0, 0, -15}, {6, 0, 0}, {60, 0, 0});
    return k;
}

Key bank(float side) {  // side -1 left, +1 right
    Key k = spread();
    k.root = {0, -26 * side, 0};
    arms(k, {0, 8, -4}, {0, 4, 0});
    // These come after arms(), which would overwrite them. They add to a left arm at -4 and a
    // right arm at 4: a left bank gives 6 and 10, a right bank -10 and -6, so the two banks mirror
    // each other.
    k.bones[LUpperarm] += Vec3(0, 0, side < 0 ? 10 : -6);
    k.bones[RUpperarm] += Vec3(0, 0, side < 0 ? 6 : -10);
    k.bones[Neck] = {-28, 14 * side, 0};
    k.bones[Spine] = {0, 6 * side, 0};
    return k;
}

Key flare() {
    Key k = spread();
    k.root = {-14, 0, 0};
    arms(k, {0, 28, -6}, {0, 10, 0});
    legs(k, {-6, 0, -18}, {10, 0, 0}, {40, 0, 0});
    k.bones[Spine] = {-10, 0, 0};
    k.bones[Chest] = {-8, 0, 0};
    k.bones[Neck] = {-32, 0, 0};
    return k;
}

Key dive() {
    Key k = spread();
    k.root = {12, 0, 0};
    arms(k, {0, -8, 52}, {0, -6, 8});
    legs(k, {0, 0, -4}, {0, 0, 0}, {70, 0, 0});
    k.bones[Neck] = {-14, 0, 0};
    return k;
}

Key boost() {
    Key k = dive();
    k.root = {16, 0, 0};
    arms(k, {0, -12, 74}, {0, 0, 6});
    legs(k, {0, 0, -2}, {0, 0, 0}, {75, 0, 0});
    return k;
}

Key tuck() {
    Key k;
    arms(k, {0, 40, 50}, {0, 75, 0});
    legs(k, {-75, 0, -4}, {115, 0, 0}, {30, 0, 0});
    k.bones[Spine] = {18, 0, 0};
    k.bones[Chest] = {12, 0, 0};
    k.bones[Neck] = {10, 0, 0};
    return k;
}

Key stand() {
    Key k;
    k.root = {-90, 0, 0};
    arms(k, {0, 0, 78}, {0, 12, 0});
    legs(k, {0, 0, -3});
    return k;
}

Key crouch() {
    Key k = stand();
    k.root = {-78, 0, 0};
    k.offset = {0, 0, 0.18f};  // lower (the flight frame's +z is down when upright)
    arms(k, {0, -35, 70}, {0, 10, 0});
    legs(k, {-50, 0, -4}, {90, 0, 0}, {-35, 0, 0});
    k.bones[Spine] = {25, 0, 0};
    k.bones[Neck] = {-15, 0, 0};
    return k;
}

Key leap() {
    Key k = spread();
    k.root = {-35, 0, 0};
    arms(k, {0, 40, -25}, {0, 10, 0});
    legs(k, {20, 0, -8}, {10, 0, 0}, {50, 0, 0});
    k.bones[Chest] = {-10, 0, 0};
    return k;
}

Key hang(float sway) {
    Key k;
    k.root = {-90, 0, sway};
    arms(k, {0, 10, -58}, {0, 0, -40}, {0, 0, 0});  // hands up on the toggles
    legs(k, {-12, 0, -4}, {14, 0, 0}, {25, 0, 0});
    k.bones[Neck] = {-10, 0, 0};
    return k;
}

Key land() {
    Key k = stand();
    k.root = {-80, 0, 0};
    k.offset = {0, 0, 0.22f};
    arms(k, {0, 15, 20}, {0, 15, 0});
    // The x angles down the leg cancel, -55 + 95 - 40 = 0, so the bent leg leaves the foot at the
    // pelvis's pitch; slide() does the same with -38 + 65 - 27.
    legs(k, {-55, 0, -8}, {95, 0, 0}, {-40, 0, 0});
    k.bones[Spine] = {28, 0, 0};
    k.bones[Neck] = {-20, 0, 0};
    return k;
}

Key slide(float bob) {
    Key k = stand();
    k.root = {-84, 0, 0};
    k.offset = {0, 0, 0.12f + bob};
    arms(k, {0, 5, 35}, {0, 20, 0});
    legs(k, {-38, 0, -10}, {65, 0, 0}, {-27, 0, 0});
    k.bones[Spine] = {20, 0, 0};
    k.bones[Neck] = {-12, 0, 0};
    return k;
}

Key limp() {
    Key k;  // face down where it fell, arms and legs loose
    arms(k, {0, -20, 45}, {0, 25, 10}, {0, 0, 20});
    legs(k, {-8, 0, -10}, {35, 0, 0}, {50, 0, 0});
    // Set after legs() to replace just the left thigh, so that the two legs do not mirror each
    // other.
    k.bones[LThigh] = {-15, 0, -14};
    k.bones[Neck] = {10, 35, 0};
    k.bones[Spine] = {0, 0, 8};
    return k;
}

// Adds to the pose's own root angles instead of replacing them: dive(), pitched 12, rolled by 180
// gives {12, 180, 0}.
Key rolled(Key k, const Vec3& root) {
    k.root += root;
    return k;
}

// The transparent std::less<> lets find() and count() take a string_view without building a
// string.
const std::map<std::string, Clip, std::less<>>& library() {
    static const std::map<std::string, Clip, std::less<>> clips = [] {
        std::map<std::string, Clip, std::less<>> c;
        Key standUp = stand(), standBreath = stand();
        standBreath.bones[Chest] = {-3, 0, 0};
        // The signs differ because the right side is mirrored: the arms go from 78 and -78 to 75
        // and -75, both slightly raised.
        standBreath.bones[LUpperarm].z -= 3;
        standBreath.bones[RUpperarm].z += 3;
        c["stand"] = {true, {at(0, standUp), at(0.5f, standBreath), at(1, standUp)}};
        c["crouch"] = {true, {at(0, crouch()), at(1, crouch())}};
        c["leap"] = {false, {at(0, leap()), at(1, spread())}};
        c["jump"] = {false, {at(0, stand()), at(0.4f, crouch()), at(0.7f, leap()), at(1, spread())}};
        c["glide"] = {true, {at(0, spread()), at(0.5f, glideBreath()), at(1, spread())}};
        c["spread"] = {true, {at(0, spread()), at(1, spread())}};
        c["bankleft"] = {true, {at(0, bank(-1)), at(1, bank(-1))}};
        c["bankright"] = {true, {at(0, bank(1)), at(1, bank(1))}};
        c["flare"] = {true, {at(0, flare()), at(1, flare())}};
        c["dive"] = {true, {at(0, dive()), at(1, dive())}};
        c["boost"] = {true, {at(0, boost()), at(0.5f, rolled(boost(), {0, 3, 0})), at(1, boost())}};
        c["tuck"] = {true, {at(0, tuck()), at(1, tuck())}};
        // The root ends at 360 rather than 0: blending 330 to 360 finishes the turn, while 330 to
        // 0 would unwind it backwards.
        c["rollleft"] = {false, {at(0, spread()), at(0.15f, rolled(dive(), {0, 30, 0})),
                                 at(0.5f, rolled(dive(), {0, 180, 0})), at(0.85f, rolled(dive(), {0, 330, 0})),
                                 at(1, rolled(spread(), {0, 360, 0}))}};
        c["rollright"] = {false, {at(0, spread()), at(0.15f, rolled(dive(), {0, -30, 0})),
                                  at(0.5f, rolled(dive(), {0, -180, 0})), at(0.85f, rolled(dive(), {0, -330, 0})),
                                  at(1, rolled(spread(), {0, -360, 0}))}};
        c["backflip"] = {false, {at(0, spread()), at(0.2f, rolled(tuck(), {-60, 0, 0})),
                                 at(0.5f, rolled(tuck(), {-180, 0, 0})), at(0.8f, rolled(tuck(), {-300, 0, 0})),
                                 at(1, rolled(spread(), {-360, 0, 0}))}};
        c["spin"] = {false, {at(0, spread()), at(0.25f, rolled(spread(), {0, 0, 90})),
                             at(0.5f, rolled(spread(), {0, 0, 180})), at(0.75f, rolled(spread(), {0, 0, 270})),
                             at(1, rolled(spread(), {0, 0, 360}))}};
        c["hang"] = {true, {at(0, hang(-4)), at(0.5f, hang(4)), at(1, hang(-4))}};
        // Ends on the first key of the slide clip, so the two join without a jump.
        c["land"] = {false, {at(0, land()), at(1, slide(0))}};
        c["limp"] = {true, {at(0, limp()), at(1, limp())}};
        c["slide"] = {true, {at(0, slide(0)), at(0.5f, slide(0.03f)), at(1, slide(0))}};
        return c;
    }();
    return clips;
}

// y is applied last, so a roll turns the already pitched body about the frame's y axis. Another
// order would change poses that use more than one angle.
Quat euler(const Vec3& d) {
    const Quat qx = glm::angleAxis(glm::radians(d.x), Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(glm::radians(d.y), Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(glm::radians(d.z), Vec3(0, 0, 1));
    return qy * qx * qz;
}

// The slope is zero at 0 and 1, so motion slows into a key and starts gently out of it; 0.25 gives
// 0.15625.
float ease(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

// Sorted by name, because the map iterates in key order.
const std::vector<std::string>& names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> n;
        for (const auto& [name, clip] : library()) n.push_back(name);
        return n;
    }();
    return all;
}

bool has(std::string_view name) { return library().count(name) > 0; }

// An unknown name gives false, although sample() would show the looping glide for it.
bool loops(std::string_view name) {
    auto it = library().find(name);
    return it != library().end() && it->second.loop;
}

SkeletonPose sample(std::string_view name, float phase) {
    auto it = library().find(name);
    if (it == library().end()) it = library().find("glide");
    const Clip& clip = it->second;
    if (clip.loop) {
        // Keeps the fraction, so 1.25 and -0.75 both become 0.25.
        phase -= std::floor(phase);
    } else {
        phase = std::clamp(phase, 0.0f, 1.0f);
    }
    // Stops at the last key not after the phase, but no later than the last but one, so that a
    // next key exists. For "jump" at 0.5 it stops at the key at 0.4, and t is ease(0.1 / 0.3),
    // about 0.26.
    size_t i = 0;
    while (i + 2 < clip.keys.size() && clip.keys[i + 1].at <= phase) ++i;
    const Key& a = clip.keys[i];
    const Key& b = clip.keys[std::min(i + 1, clip.keys.size() - 1)];
    const float span = b.at - a.at;
    // The test avoids dividing by zero when two keys share a phase or a clip has a single key; the
    // pose of `a` is then used.
    const float t = span > 1e-6f ? ease(std::clamp((phase - a.at) / span, 0.0f, 1.0f)) : 0.0f;

    SkeletonPose pose = SkeletonPose::rest(Count);
    // Angles are blended before they become quaternions. Blending quaternions would lose the full
    // turns, since 0 and 360 degrees are the same orientation.
    for (int bone = 0; bone < Count; ++bone) pose.rotations[static_cast<size_t>(bone)] = euler(glm::mix(a.bones[bone], b.bones[bone], t));
    // Multiplied from the left, so the root turn acts after the pelvis's own rotation.
    pose.rotations[Pelvis] = euler(glm::mix(a.root, b.root, t)) * pose.rotations[Pelvis];
    pose.rootOffset = glm::mix(a.offset, b.offset, t);
    return pose;
}

}  // namespace ws::flyerclips
