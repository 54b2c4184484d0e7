#pragma once
// One offscreen GL context and UI renderer per test suite; the drawing tests
// skip when this machine cannot make a GL context.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "UiFixture.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/ui/gl/UiRenderTarget.h"
#include "platform/ui/gl/UiRenderer.h"

namespace rh::ui::test {

class GlUiTest : public UiTest {
protected:
    static void SetUpTestSuite() {
        context_ = render::OffscreenContext::create(render::GlApi::Desktop33, &error_);
        if (context_) renderer_ = UiRenderer::create(render::GlApi::Desktop33, RH_ASSET_DIR, &error_);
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

    // Draws the engine's UI at this size over an opaque background.
    render::Image draw(glm::ivec2 size, glm::vec3 background = {0, 0, 0}) {
        auto target = UiRenderTarget::create(size.x, size.y);
        EXPECT_TRUE(target);
        render::Image img;
        if (!target) return img;
        target->begin(background.r, background.g, background.b, 1.0f);
        renderer_->draw(engine, size.x, size.y);
        EXPECT_TRUE(target->end(img));
        return img;
    }
    // A pixel in screen coordinates (origin bottom-left).
    static glm::vec4 at(const render::Image& img, int x, int y) {
        const std::uint8_t* p = img.pixel(x, img.height - 1 - y);
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }

    static inline std::unique_ptr<render::OffscreenContext> context_;
    static inline std::unique_ptr<UiRenderer> renderer_;
    static inline std::string error_;
};

// An asset folder for a test: the test scenes beside the game's real prefabs.
// One per test process, removed when the process ends.
inline std::string previewAssetDir() {
    namespace fs = std::filesystem;
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("rh_ui_assets_" + std::to_string(::getpid()));
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static Folder folder;
    const fs::path& dir = folder.path;
    fs::create_directories(dir);
    fs::remove_all(dir / "scenes");
    fs::copy(fs::path(UI_TEST_ASSETS) / "scenes", dir / "scenes", fs::copy_options::recursive);
    if (!fs::exists(dir / "prefabs"))
        fs::create_directory_symlink(fs::path(RH_ASSET_DIR) / "prefabs", dir / "prefabs");
    if (!fs::exists(dir / "fonts"))
        fs::create_directory_symlink(fs::path(RH_ASSET_DIR) / "fonts", dir / "fonts");
    return dir.string();
}

}  // namespace rh::ui::test
