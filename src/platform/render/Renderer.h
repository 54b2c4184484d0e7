#pragma once
// The 3D renderer. Narrow by design: upload meshes, then once per frame
// hand it a FrameView and a DrawList. It draws the key light's shadow map,
// then the scene with linear lighting, filmic tone mapping and sRGB output
// into its own multisampled framebuffer, which the caller presents to a
// window or reads back as an image. Needs a current GL 3.3 core / ES 3.0
// context for its whole life.
#include "platform/core/MeshData.h"
#include "platform/render/DrawList.h"
#include "platform/render/FramePacker.h"
#include "platform/render/FrameView.h"
#include "platform/render/GlApi.h"
#include "platform/render/Image.h"

#include <memory>
#include <string>

namespace rh::render {

struct RendererConfig {
    GlApi api = GlApi::Desktop33;
    int msaaSamples = 4;  // clamped to what the driver offers
};

struct RenderStats {
    int drawCalls = 0;   // scene pass only
    int instances = 0;
    long long triangles = 0;
    int paletteRows = 0;
    int skippedItems = 0;
};

class Renderer {
public:
    // Null (and `error` set) when shaders or framebuffers cannot be created.
    static std::unique_ptr<Renderer> create(const RendererConfig& config = {}, std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // kNoMesh for an empty or malformed mesh (logged).
    MeshId createMesh(const MeshData& mesh);
    void destroyMesh(MeshId id);
    bool hasMesh(MeshId id) const;

    // An albedo texture from sRGB-encoded pixels (sampled as linear colour),
    // mipmapped and repeating. kNoTexture for an empty image.
    TextureId createTexture(const Image& srgb);
    void destroyTexture(TextureId id);

    // Draws one frame at view.viewport into the renderer's framebuffer.
    void render(const FrameView& view, const DrawList& list);
    // Copies the last frame to the current context's window, scaled to fit.
    void present(glm::ivec2 drawableSize);
    // The last frame as RGBA, top row first.
    bool readPixels(Image& out);

    const RenderStats& stats() const { return stats_; }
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
