#pragma once
// What the rest of the engine sees of rendering. The GL renderer is one
// implementation; NullRenderer is the headless runner's, for runs that draw
// nothing but still build and check every frame's draw list.
#include "platform/core/MeshData.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameView.h"
#include "platform/render/Image.h"

namespace rh::render {

struct RenderStats {
    int drawCalls = 0;  // scene pass only
    int instances = 0;
    long long triangles = 0;
    int paletteRows = 0;
    int skippedItems = 0;  // items naming a missing mesh or lacking bones
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // kNoMesh for an empty or malformed mesh (logged).
    virtual MeshId createMesh(const MeshData& mesh) = 0;
    virtual void destroyMesh(MeshId id) = 0;
    virtual bool hasMesh(MeshId id) const = 0;
    // An albedo texture from sRGB-encoded pixels; kNoTexture for an empty image.
    virtual TextureId createTexture(const Image& srgb) = 0;
    virtual void destroyTexture(TextureId id) = 0;

    // Draws one frame at view.viewport.
    virtual void render(const FrameView& view, const DrawList& list) = 0;
    // The last frame as RGBA, top row first; false when there is none.
    virtual bool readPixels(Image& out) = 0;
    virtual const RenderStats& stats() const = 0;
};

}  // namespace rh::render
