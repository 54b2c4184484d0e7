#pragma once
// Draws the UI with OpenGL 3.3 core / ES 3.0 into whatever framebuffer is
// bound: one shader, one streamed vertex buffer, the glyph and icon atlases
// as two 8-bit textures, premultiplied-alpha blending (so it composes over
// the 3D frame or onto a transparent target alike). Needs a current context
// for its whole life; it restores the GL state it changes.
#include <memory>
#include <string>

#include "platform/render/gl/GlApi.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiResources.h"

namespace rh {
class Engine;
}

namespace rh::ui {

struct UiRenderStats {
    int quads = 0;
    int drawCalls = 0;
};

class UiRenderer {
public:
    // Null (and `error` set) when the shaders do not build. A missing font
    // is no failure: text is skipped and the reason logged.
    static std::unique_ptr<UiRenderer> create(render::GlApi api, const std::string& assetDir,
                                              std::string* error = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays out and draws every active canvas of the engine in order, then the
    // frame's overlay text, over a screenW x screenH viewport.
    void draw(Engine& engine, int screenW, int screenH);
    // Draws a prepared list.
    void drawList(const UiDrawList& list, int screenW, int screenH);

    UiResources& resources() { return resources_; }
    const UiRenderStats& stats() const { return stats_; }

    struct Gl;

private:
    UiRenderer();
    void uploadAtlases();

    UiResources resources_;
    UiPainter painter_;
    UiDrawList list_;
    UiRenderStats stats_;
    std::unique_ptr<Gl> gl_;
};

}  // namespace rh::ui
