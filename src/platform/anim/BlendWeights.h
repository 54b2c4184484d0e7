#pragma once
// Child weights of blend-tree states. Weights are non-negative and sum to 1;
// a child placed exactly at the input gets weight 1 and the others 0.
#include <glm/glm.hpp>
#include <span>

#include "platform/anim/ControllerDef.h"

namespace rh::anim {

// thresholds ascending; linear between neighbours, clamped at the ends.
void blend1DWeights(std::span<const float> thresholds, float x, std::span<float> weights);

// Gradient-band interpolation over freely placed children.
void blend2DWeights(std::span<const glm::vec2> positions, glm::vec2 p, std::span<float> weights);

// Weights of a state's motions for the given parameter values; a plain clip
// state gets {1}.
void stateMotionWeights(const StateDef& state, std::span<const float> parameters, std::span<float> weights);

}  // namespace rh::anim
