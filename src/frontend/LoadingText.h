#pragma once
// The twelve-step dotted text that the splash and the loading overlay show:
// "<word> ", "<word> .", "<word> . .", "<word> . . .", three times over.
#include <string>

namespace rh::frontend {

inline constexpr int kLoadingTextSteps = 12;

// Text of step 1..12.
std::string loadingTextStep(const std::string& word, int step);

}  // namespace rh::frontend
