#pragma once
// Animation controller files: content/anim/NAME.json.
//
// {
//   "bools":    ["Fly", "Jump"],              bool parameters, false at start
//   "triggers": ["Parachute", "Stunt1"],      set until a transition consumes them
//   "initial":  "Idle",                       optional; the first state otherwise
//   "states": [
//     {"name": "Idle", "clip": {"length": 2, "loop": true, "pose": "stand"}},
//     {"name": "Jump", "clip": {"length": 1.2, "poses": {"crouch": 1, "leap": 3},
//                               "events": [{"time": 1.2, "method": "Makeidlenow"}]}}
//   ],
//   "transitions": [
//     {"from": "Idle", "to": "Jump", "when": {"Jump": true}, "blend": 0.2},
//     {"from": "*", "to": "Chute", "trigger": "Parachute"},
//     {"from": "Jump", "to": "Fly", "atEnd": true, "when": {"Fly": true}}
//   ]
// }
//
// Clips: "length" in seconds (> 0), "loop" (default false), and either one
// "pose" name or "poses" with weights (scaled to sum to 1). Events fire once
// each time the clip passes their time (0..length), again on every loop.
// Transitions are tried in file order after the clip advances; the first
// whose conditions all hold is taken, at most one per advance. "from" is a
// state or "*" for any state; a "*" transition does not restart the state it
// leads to unless "allowSelf" is true. "when" maps bools to the values they
// need; "trigger" names one trigger, consumed when the transition is taken.
// "atEnd": a looping clip only at the end of a loop, a one-shot clip once it
// has reached its end. "blend" is the crossfade to the new pose in seconds.
// Unknown fields are errors, so a misspelt field cannot silently do nothing.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/anim/AnimControllerDef.h"

namespace ws {

class FileSource;

// The message names the file and the field ("player.json: states[1].clip.length: ...").
class AnimLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AnimControllerLoader {
public:
    // Both throw AnimLoadError.
    static std::shared_ptr<const AnimControllerDef> load(const std::filesystem::path& file);
    static std::shared_ptr<const AnimControllerDef> load(const FileSource& files, const std::filesystem::path& file);
    static std::shared_ptr<const AnimControllerDef> parse(std::string_view text,
                                                          std::string fileName);
};

}  // namespace ws
