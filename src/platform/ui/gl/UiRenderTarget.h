#pragma once
// An offscreen RGBA8 colour target for drawing the UI without a window
// (tests, screenshots, previews), read back top row first. Pixels hold
// premultiplied colour over whatever the target was cleared to.
#include <memory>

#include "platform/render/Image.h"

namespace rh::ui {

class UiRenderTarget {
public:
    // Null when the framebuffer cannot be made.
    static std::unique_ptr<UiRenderTarget> create(int width, int height);
    ~UiRenderTarget();
    UiRenderTarget(const UiRenderTarget&) = delete;
    UiRenderTarget& operator=(const UiRenderTarget&) = delete;

    // Binds the target and clears it to `rgba` (straight colour).
    void begin(float r, float g, float b, float a);
    // Reads the pixels back and binds the default framebuffer again.
    bool end(render::Image& out);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    UiRenderTarget() = default;
    unsigned fbo_ = 0, tex_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace rh::ui
