#pragma once
// The 3D renderer. Narrow by design: upload meshes, then once per frame
// hand it a FrameView and a DrawList. It draws the key light's shadow map,
// then the scene with linear lighting, filmic tone mapping and sRGB output
// into its own multisampled framebuffer, which the caller presents to a
// window or reads back as an image. Needs a current GL 3.3 core / ES 3.0
// context for its whole life.
#include <memory>
#include <string>

#include "platform/core/MeshData.h"
#include "platform/render/DrawList.h"
#include "platform/render/FramePacker.h"
#include "platform/render/FrameView.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlApi.h"

namespace rh::render {

struct RendererConfig {
    GlApi api = GlApi::Desktop33;
    int msaaSamples = 4;  // clamped to what the driver offers
};

class Renderer : public RenderBackend {
public:
    // Null (and `error` set) when shaders or framebuffers cannot be created.
    static std::unique_ptr<Renderer> create(const RendererConfig& config = {}, std::string* error = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    MeshId createMesh(const MeshData& mesh) override;
    void destroyMesh(MeshId id) override;
    bool hasMesh(MeshId id) const override;
    // Sampled as linear colour, mipmapped and repeating.
    TextureId createTexture(const Image& srgb) override;
    void destroyTexture(TextureId id) override;

    // Draws one frame at view.viewport into the renderer's framebuffer.
    void render(const FrameView& view, const DrawList& list) override;
    // Binds the last frame's resolved image as the draw target, with its
    // viewport, so screen-space layers (the UI) draw over it before it is
    // presented or read back.
    void bindOutput();
    // Copies the last frame to the current context's window, scaled to fit.
    void present(glm::ivec2 drawableSize);
    bool readPixels(Image& out) override;

    const RenderStats& stats() const override { return stats_; }
    // Indexed by MeshId; what FramePacker needs to pack a frame without GL.
    const std::vector<MeshKind>& meshKinds() const;
    int msaaSamples() const;

    struct Impl;

private:
    Renderer();
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
};

}  // namespace rh::render
