/*
 * Wraps a texture and the framebuffer that draws into it. A caller creates the target, calls
 * begin, draws, then calls end to get the pixels; the framebuffer stays bound between the two
 * calls. Each step, including destruction, needs the GL context to be current.
 */
#include "platform/ui/gl/UiRenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace rh::ui {

std::unique_ptr<UiRenderTarget> UiRenderTarget::create(int width, int height) {
    std::unique_ptr<UiRenderTarget> t(new UiRenderTarget());
    t->width_ = width;
    t->height_ = height;
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The names are stored before the check so that the destructor frees them on failure too.
    t->tex_ = tex;
    t->fbo_ = fbo;
    if (!ok) return nullptr;
    return t;
}

UiRenderTarget::~UiRenderTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (tex_) glDeleteTextures(1, &tex_);
}

void UiRenderTarget::begin(float r, float g, float b, float a) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    // Multiplied by alpha to match the premultiplied pixels: red at alpha 0.5 clears to (0.5, 0,
    // 0, 0.5).
    glClearColor(r * a, g * a, b * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool UiRenderTarget::end(render::Image& out) {
    out.width = width_;
    out.height = height_;
    out.rgba.assign(std::size_t(width_) * height_ * 4, 0);
    // A larger alignment left by other code could pad the rows: at 8, a row of 3 pixels takes 16
    // bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL rows run bottom-up; images top row first.
    const std::size_t row = std::size_t(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // With 5 rows, 0 swaps with 4 and 1 with 3; row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &out.rgba[std::size_t(y) * row];
        std::uint8_t* b = &out.rgba[std::size_t(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace rh::ui
