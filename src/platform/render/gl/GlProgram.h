#pragma once
// Compiling and linking GLSL programs, with the driver's log on failure.
#include <epoxy/gl.h>

#include <string>

namespace rh::render {

// 0 on failure; `error` then holds the stage and the compiler's log.
GLuint compileProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* error);

}  // namespace rh::render
