#pragma once
// A GL context with no window, for screenshots, tests and benchmarks on a
// machine without a display. The renderer draws into its own framebuffers,
// so the context needs no surface of its own.
//
// Tries, in order: an EGL surfaceless context (Mesa), SDL's "offscreen"
// video driver, then a hidden SDL window on whatever display there is
// (e.g. under xvfb-run).
#include <memory>
#include <string>

#include "platform/render/gl/GlApi.h"

namespace rh::render {

class OffscreenContext {
public:
    // Null when no context of that API can be made; `error` says why.
    static std::unique_ptr<OffscreenContext> create(GlApi api = GlApi::Desktop33,
                                                    std::string* error = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent();
    GlApi api() const { return api_; }
    // "egl-surfaceless", "sdl-offscreen" or "sdl-hidden-window", and the GL renderer string.
    const std::string& description() const { return description_; }

    struct Backend;

private:
    OffscreenContext() = default;
    std::unique_ptr<Backend> backend_;
    GlApi api_ = GlApi::Desktop33;
    std::string description_;
};

}  // namespace rh::render
