#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Pose.h"

namespace ws {

// A loaded controller file; shared by every controller that runs it.
// AnimControllerLoader.h describes the file format.

enum class AnimParamKind { Bool, Trigger };

struct AnimParamDef {
    std::string name;
    AnimParamKind kind = AnimParamKind::Bool;
};

struct AnimEventDef {
    float time = 0.0f;  // seconds into the clip
    std::string method;
};

struct AnimClipDef {
    float length = 1.0f;
    bool loop = false;
    Pose pose;
    std::vector<AnimEventDef> events;  // sorted by time
};

struct AnimStateDef {
    std::string name;
    AnimClipDef clip;
};

struct AnimConditionDef {
    int param = 0;  // index into parameters, a bool
    bool value = true;
};

struct AnimTransitionDef {
    std::optional<int> from;  // state index; empty means from any state
    int to = 0;
    std::vector<AnimConditionDef> conditions;
    std::optional<int> trigger;  // parameter index of a trigger
    bool atEnd = false;
    float blend = 0.0f;      // seconds
    bool allowSelf = false;  // a from-any transition may restart its own target
};

struct AnimControllerDef {
    std::string fileName;
    std::vector<AnimParamDef> parameters;
    std::vector<AnimStateDef> states;
    std::vector<AnimTransitionDef> transitions;  // tried in file order
    int initialState = 0;

    std::optional<int> findParameter(std::string_view name) const;
    std::optional<int> findState(std::string_view name) const;
    // Adds to the lists and their name indexes, so loading n states costs n, not n squared.
    void addParameter(AnimParamDef p);
    void addState(AnimStateDef s);

private:
    std::unordered_map<std::string, int> parameterIndex_;
    std::unordered_map<std::string, int> stateIndex_;
};

}  // namespace ws
