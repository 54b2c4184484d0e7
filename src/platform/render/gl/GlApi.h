#pragma once
// Which flavour of OpenGL a context speaks. The shaders are written to the
// subset both accept; only their header differs.
namespace rh::render {

enum class GlApi {
    Desktop33,  // OpenGL 3.3 core profile (desktop, Mesa llvmpipe)
    Es30,       // OpenGL ES 3.0 (Android; Mesa offers it too, which tests use)
};

}  // namespace rh::render
