#pragma once
// GLSL sources of the renderer. Bodies are written once to the subset of
// GLSL 3.30 core and GLSL ES 3.00 that both accept; only the header (the
// version line, precision statements and feature defines) is swapped.
#include <string>

#include "platform/render/gl/GlApi.h"

namespace rh::render {

enum class ShaderPass { Main, Shadow };

struct ShaderPair {
    std::string vertex;
    std::string fragment;
};

// Complete, compilable sources for one pass; `skinned` adds the bone path.
ShaderPair shaderSources(GlApi api, ShaderPass pass, bool skinned);

// The header alone ("#version 330 core" or "#version 300 es" + precision).
std::string shaderHeader(GlApi api);

}  // namespace rh::render
