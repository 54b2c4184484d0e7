#pragma once
// GLSL of the UI renderer, written once to what GLSL 3.30 core and GLSL ES
// 3.00 both accept; only the header differs.
#include <string>

#include "platform/render/gl/GlApi.h"

namespace rh::ui {

struct UiShaderSources {
    std::string vertex;
    std::string fragment;
};

UiShaderSources uiShaderSources(render::GlApi api);

}  // namespace rh::ui
