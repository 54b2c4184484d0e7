#pragma once
// An animation controller asset (assets/animation/controllers/<name>.json):
// parameters, the base layer's states and transitions, with every name
// resolved to an index at load so the runtime never looks up strings.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/Clip.h"

namespace rh::anim {

enum class ParamType { Float, Bool, Trigger };

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultValue = 0;    // bools and triggers: 0 or 1
    bool curveDriven = false;  // a clip of this controller has a curve of this name
};

// A clip in a state; a plain clip state has exactly one.
struct MotionDef {
    std::shared_ptr<const Clip> clip;
    float threshold = 0;    // blend1d
    glm::vec2 position{0};  // blend2d
    // (curve index in the clip, parameter index) for curve-driven parameters.
    std::vector<std::pair<int, int>> curveBindings;
};

inline constexpr std::size_t kMaxBlendChildren = 64;

enum class StateKind { Clip, Blend1D, Blend2D };

struct StateDef {
    std::string name;
    StateKind kind = StateKind::Clip;
    float speed = 1;
    int paramX = -1;                 // blend1d parameter, blend2d x
    int paramY = -1;                 // blend2d y
    std::vector<MotionDef> motions;  // blend1d: ascending thresholds
    std::vector<int> transitions;    // indices into ControllerDef::transitions, file order
};

enum class ConditionOp { True, False, Greater, Less, Equals, Trigger };

struct ConditionDef {
    int param = -1;
    ConditionOp op = ConditionOp::True;
    float value = 0;
};

struct TransitionDef {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<ConditionDef> conditions;
    bool hasExitTime = false;
    float exitTime = 0;  // normalized time of the source state
    float duration = 0;  // cross-fade, seconds
    bool canSelf = false;
};

struct ControllerDef {
    std::string name;
    std::vector<ParamDef> parameters;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;
    std::vector<int> anyStateTransitions;  // file order
    std::vector<int> curveDrivenParameters;
    int defaultState = 0;
    std::size_t maxMotionsPerState = 1;

    int parameterIndex(std::string_view paramName) const;  // -1 if none
    int stateIndex(std::string_view stateName) const;      // -1 if none
};

}  // namespace rh::anim
