#pragma once
// One offscreen GL context and renderer shared by a test suite; the tests
// skip with a message when the machine cannot make any GL context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/Renderer.h"

namespace rh::render::test {

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context_ = OffscreenContext::create(GlApi::Desktop33, &error_);
        if (!context_) return;
        renderer_ = Renderer::create({}, &error_);
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        context_.reset();
    }
    void SetUp() override {
        if (!context_) GTEST_SKIP() << "no GL context on this machine: " << error_;
        ASSERT_TRUE(renderer_) << error_;
        context_->makeCurrent();
    }
    Renderer& renderer() { return *renderer_; }

    static inline std::unique_ptr<OffscreenContext> context_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string error_;
};

// Linear-ish helpers over 8-bit pixels.
inline float luminance(const std::uint8_t* p) {
    return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
}
inline float saturation(const std::uint8_t* p) {
    const float mx = std::max({p[0], p[1], p[2]}) / 255.0f, mn = std::min({p[0], p[1], p[2]}) / 255.0f;
    return mx > 0.0f ? (mx - mn) / mx : 0.0f;
}

}  // namespace rh::render::test
