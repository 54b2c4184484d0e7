/*
 * Builds a GL program from two source strings: each stage is compiled on its own, then both are
 * linked, and the first step that fails ends the build, frees what was made and passes its log to
 * the caller.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace rh::render {

namespace {

std::string shaderLog(GLuint shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // A shader with no log can report length 0, so one zero byte is kept to make data() a valid
    // empty string.
    std::vector<char> text(std::size_t(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(std::size_t(len > 1 ? len : 1), '\0');
    glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compileStage(GLenum stage, const std::string& source, std::string* error) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error)
            *error =
                std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + shaderLog(s);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint compileProgram(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string* error) {
    GLuint vs = compileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The shaders are still attached, so this only marks them for deletion; they go when the
    // program does, which leaves the program as the one object to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "link: " + programLog(p);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace rh::render
