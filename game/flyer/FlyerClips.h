#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"

namespace ws::flyerclips {

// The flyer's clips by the pose names the animation controllers use. Each is
// a few key poses eased into one another; roots of rolls and flips turn a full
// circle, so their last key meets the glide. Poses are authored in the flight
// frame: the body lying face down, head forward (the model's own frame
// pitched 90 degrees); upright clips turn the root back up.
const std::vector<std::string>& names();
bool has(std::string_view name);
bool loops(std::string_view name);
// The pose of `name` at `phase` through the clip (looping clips wrap, others
// clamp to [0, 1]); an unknown name gives the glide.
SkeletonPose sample(std::string_view name, float phase);

}  // namespace ws::flyerclips
